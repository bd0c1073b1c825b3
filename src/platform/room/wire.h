#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "platform/room/room_types.h"

// The messages between a room client and the room server, and their bytes. docs/room-protocol.md describes them. The
// development server speaks the same, from the same code.

namespace selvik::wire {

constexpr std::uint32_t PROTOCOL_VERSION = 1;
/// Of one encoded message, after the transport's own framing.
constexpr std::size_t MAX_MESSAGE_BYTES = 1 << 20;
/// The values that one message may decode to, counting every value, every text of a list and every parameter, so
/// that a message of many tiny values cannot take many times its size in memory.
constexpr std::size_t MAX_MESSAGE_VALUES = 1 << 13;

/// Bytes that are not a message: too short, too long, too deep, of an unknown kind.
class WireError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Client to server.

struct Hello {
    std::uint32_t version = PROTOCOL_VERSION;
};
struct Join {
    std::uint64_t roomId = 0;
    JoinPlayerSettings settings;
};
struct SetPlayerParameters {
    RoomParameters changes;
};
/// Also from server to client, with `sender` and `time` filled in by the server.
struct Call {
    std::uint32_t objectId = 0;
    std::string method;
    RpcMarker marker = RpcMarker::Plain;
    RPCTarget target = RPCTarget::AllInSession;
    std::vector<std::uint32_t> players;
    std::vector<RoomValue> arguments;
    bool reliable = true;
    /// Milliseconds on the shared clock when it was made.
    std::uint64_t time = 0;
    std::uint32_t sender = 0;
};
struct ClockPing {
    /// The sender's own clock, given back unchanged.
    double sentAt = 0;
};
/// Encoded sound of a voice or music object. Also from server to client, with `sender` filled in.
struct Sound {
    std::uint32_t objectId = 0;
    std::uint32_t sequence = 0;
    /// Milliseconds on the shared clock of the first sample.
    std::uint64_t time = 0;
    /// One Opus packet.
    std::vector<std::uint8_t> packet;
    /// Empty for everyone in the room but the sender.
    std::vector<std::uint32_t> players;
    std::uint32_t sender = 0;
};

// Server to client.

struct Welcome {
    std::uint32_t version = PROTOCOL_VERSION;
};
struct Joined {
    ZrkRoom room;
    std::uint32_t playerId = 0;
};
struct JoinRefused {
    RoomErrorCode code = RoomErrorCode::FAILURE;
};
struct PlayerJoined {
    ZrkNetworkPlayer player;
};
struct PlayerLeft {
    std::uint32_t playerId = 0;
};
struct PlayerParametersChanged {
    std::uint32_t playerId = 0;
    RoomParameters changes;
};
struct RoomParametersChanged {
    RoomParameters changes;
};
struct Instantiate {
    std::uint32_t objectId = 0;
    std::uint32_t owner = 0;
    InstantiateType type = InstantiateType::Resources;
    std::string modelPath;
    Vec3 position{};
    Quat rotation{};
    std::vector<RoomValue> data;
};
struct Destroy {
    std::uint32_t objectId = 0;
};
struct ClockPong {
    double sentAt = 0;
    /// Milliseconds on the shared clock when the server answered.
    std::uint64_t serverTime = 0;
};
/// A server-driven action. A join is followed by the last command of each kind.
struct ActionCommand {
    std::int32_t kind = 0;
    std::vector<RoomValue> parameters;
    /// Milliseconds on the shared clock.
    std::uint64_t commandTime = 0;
};
struct ActionStop {
    std::int32_t kind = 0;
};
/// Sent before the server closes a connection that broke its rules.
struct Refused {
    std::string reason;
};

using Message = std::variant<Hello, Join, SetPlayerParameters, Call, ClockPing, Sound, Welcome, Joined, JoinRefused,
                             PlayerJoined, PlayerLeft, PlayerParametersChanged, RoomParametersChanged, Instantiate,
                             Destroy, ClockPong, ActionCommand, ActionStop, Refused>;

std::vector<std::uint8_t> Encode(const Message& message);
/// Throws `WireError`, also for a float that is not finite and for more than `MAX_MESSAGE_VALUES` values.
Message Decode(std::span<const std::uint8_t> bytes);
/// Also gives about how many bytes of memory the decoded message takes, its wire bytes included.
Message Decode(std::span<const std::uint8_t> bytes, std::size_t& decodedBytes);

/// Whether a message may be lost or overtaken: `Sound`, and a `Call` that is not `reliable`.
bool IsUnreliable(const Message& message);
/// Whether a message that comes after a newer one is still worth having: `Sound`, which is played by its number, and
/// whose receiver would rather have a late frame than none.
bool IsUnsequenced(const Message& message);

}  // namespace selvik::wire
