#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/assets/describe.h"
#include "platform/room/room_value.h"

namespace selvik {

/// A room's or a player's parameters, by key.
using RoomParameters = std::map<std::string, RoomValue, std::less<>>;

namespace Zrk {

/// How a client reaches the room server. Reliable UDP keeps motion and voice from holding up the rest.
enum class ZrkConnectionType : std::int32_t { TCP = 1, TQD = 6 };

}  // namespace Zrk

/// Why a connection could not be made or went.
enum class ConnectErrorCode : std::int32_t {
    Timeout = 1,
    /// The host could not be resolved, or refused the connection.
    Unreachable = 2,
    /// The peer spoke another version of the protocol, or sent what cannot be read.
    ProtocolError = 3,
    /// The connection broke after it was made.
    ConnectionLost = 4,
};
SELVIK_ENUM(ConnectErrorCode, Timeout, Unreachable, ProtocolError, ConnectionLost)

/// Why the room server refused a join.
enum class RoomErrorCode : std::int32_t {
    FAILURE = -1,
    CANNOT_CREATE_ROOM = -100,
    ROOM_NOT_FOUND = -101,
    PLAYER_ALREADY_JOINED = -102,
    PLAYER_UNJOINED = -103,
};
SELVIK_ENUM(RoomErrorCode, FAILURE, CANNOT_CREATE_ROOM, ROOM_NOT_FOUND, PLAYER_ALREADY_JOINED, PLAYER_UNJOINED)

/// The enumerator's name, or its number for a value without one.
std::string NameOf(ConnectErrorCode code);
std::string NameOf(RoomErrorCode code);

/// Where a room object's template comes from.
enum class InstantiateType : std::int32_t { Resources = 0, Assetbundle = 1 };

/// Who receives a remote call.
enum class RPCTarget : std::int32_t {
    All = 0,
    Others = 1,
    AllInSession = 5,
    OthersInSession = 6,
    /// Only the players that the call names.
    Players = 7,
};

/// The two handler markers. A call names one, and reaches only handlers registered with it.
enum class RpcMarker : std::uint8_t {
    /// `ZrkRPC`
    Plain = 0,
    /// `ZrkOperatableRPC`: the calls that operator clients make.
    Operatable = 1,
};

/// What a client asks for when it joins a room.
struct JoinPlayerSettings {
    std::uint32_t m_playerId = 0;
    RoomParameters m_parameters;
    /// What the service handed out with the room to prove that the player is who it says. It goes to the room server
    /// alone, never to the other players.
    std::string m_ticket;
};

/// A player of the joined room as this client knows it. Two are equal when their ids are.
struct ZrkNetworkPlayer {
    bool operator==(const ZrkNetworkPlayer& other) const { return Id == other.Id; }

    std::uint32_t Id = 0;
    RoomParameters Parameters;
};

/// The joined room.
struct ZrkRoom {
    std::uint64_t Id = 0;
    RoomParameters Parameter;
};

}  // namespace selvik
