/*
 * Turns both status enums into text through Boost.Describe's lists of their enumerators, and maps
 * the room framework's error codes onto the app's own reasons for a refused join.
 */
#include "realtime/connection/connection_status.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_to_string.hpp>

namespace selvik {

// An enumerator that is left out of these lists still compiles, but `NameOf` then gives its number
// instead of its name, so a new one must be added here too.
BOOST_DESCRIBE_ENUM(ConnectionStatus, BeforeServerConnect, AfterServerConnect, AfterRoomJoin, ServerConnectTimeout,
                    DisconnectedFromServer, JoinRoomFailed, DisconnectedFromRoom, UnknownError)
BOOST_DESCRIBE_ENUM(RoomErrorStatus, FAILURE, CANNOT_CREATE_ROOM, ROOM_NOT_FOUND, PLAYER_ALREADY_JOINED,
                    PLAYER_UNJOINED)

std::string NameOf(ConnectionStatus status) {
    // For a value that is not listed, `enum_to_string` returns the null passed as its fallback,
    // and `?:` then takes the number: a status of 3 comes out as "3".
    return boost::describe::enum_to_string(status, nullptr) ?: std::to_string(static_cast<std::int32_t>(status));
}

std::string NameOf(RoomErrorStatus status) {
    return boost::describe::enum_to_string(status, nullptr) ?: std::to_string(static_cast<std::int32_t>(status));
}

RoomErrorStatus RoomErrorStatusFromZRKRoomErrorCode(RoomErrorCode code) {
    switch (code) {
        case RoomErrorCode::CANNOT_CREATE_ROOM:
            return RoomErrorStatus::CANNOT_CREATE_ROOM;
        case RoomErrorCode::ROOM_NOT_FOUND:
            return RoomErrorStatus::ROOM_NOT_FOUND;
        case RoomErrorCode::PLAYER_ALREADY_JOINED:
            return RoomErrorStatus::PLAYER_ALREADY_JOINED;
        case RoomErrorCode::PLAYER_UNJOINED:
            return RoomErrorStatus::PLAYER_UNJOINED;
        // A code without a case of its own ends up here, so one that is added to the framework is
        // reported as a general failure until it gets a case.
        default:
            return RoomErrorStatus::FAILURE;
    }
}

}  // namespace selvik
