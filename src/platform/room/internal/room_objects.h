#pragma once

#include <cstdint>

#include "platform/room/wire.h"

namespace selvik {

/// Makes, addresses and removes the room's objects.
class RoomObjects {
public:
    static void Make(const wire::Instantiate& message);
    static void Remove(std::uint32_t objectId);
    static void RemoveAll();
    static void Dispatch(const wire::Call& call);
};

}  // namespace selvik
