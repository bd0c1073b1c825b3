/*
 * Passes encoded sound to the room from any thread, keeps the callback for arriving sound under
 * its own mutex, and gives the shared time as the local real time plus the measured offset.
 */
#include "platform/room/internal/sound_route.h"

#include "platform/base/clock.h"
#include "platform/base/log.h"
#include "platform/room/internal/room_client.h"
#include "platform/room/internal/room_connection.h"

namespace selvik {

namespace SoundRoute {

void Send(wire::Sound sound) {
    Guarded("Sound", [&] { RoomClient::SendInRoom(sound); });
}

void SetReceiver(Receiver receiver) {
    auto& shared = TheRoomShared();
    const std::scoped_lock lock(shared.receiverMutex);
    shared.receiver = std::move(receiver);
}

double SharedClockNow() {
    const auto offset = RoomClient::ClockOffset();
    return offset ? Clock::RealTime() + *offset : 0;
}

}  // namespace SoundRoute
}  // namespace selvik
