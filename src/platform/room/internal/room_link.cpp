/*
 * Stores the maker of links in the shared state, under the mutex that also guards the link.
 */
#include "platform/room/internal/room_link.h"

#include "platform/room/internal/room_connection.h"

namespace selvik {

namespace RoomLinks {

void SetMaker(RoomLinkMaker maker) {
    auto& shared = TheRoomShared();
    const std::scoped_lock lock(shared.linkMutex);
    shared.maker = std::move(maker);
}

}  // namespace RoomLinks

}  // namespace selvik
