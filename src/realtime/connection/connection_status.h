#pragma once

#include <cstdint>
#include <string>

#include "platform/room/room_types.h"

namespace selvik {

/// Where the connector stands. The enumerator's name is the error text of a failed connect or join.
enum class ConnectionStatus : std::int32_t {
    BeforeServerConnect = 0,
    AfterServerConnect = 1,
    AfterRoomJoin = 2,
    ServerConnectTimeout = 4,
    DisconnectedFromServer = 8,
    JoinRoomFailed = 16,
    DisconnectedFromRoom = 32,
    UnknownError = 64,
};

/// Why a join was refused.
enum class RoomErrorStatus : std::int32_t {
    FAILURE = 0,
    CANNOT_CREATE_ROOM = 1,
    ROOM_NOT_FOUND = 2,
    PLAYER_ALREADY_JOINED = 4,
    PLAYER_UNJOINED = 8,
};

std::string NameOf(ConnectionStatus status);
std::string NameOf(RoomErrorStatus status);
/// The reason of the same name.
RoomErrorStatus RoomErrorStatusFromZRKRoomErrorCode(RoomErrorCode code);

}  // namespace selvik
