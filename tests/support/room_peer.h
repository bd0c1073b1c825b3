#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/room/wire.h"

namespace selvik {

/// How a `RoomPeer` answers.
struct RoomScript {
    /// Answers `Hello` with `Welcome` of this version; none leaves it unanswered.
    std::optional<std::uint32_t> welcome = wire::PROTOCOL_VERSION;
    /// Sent in place of the `Welcome`, when there are any.
    std::vector<std::uint8_t> helloAnswerBytes;
    /// A join is answered with a `PlayerJoined` for each of these and `Joined`, unless it is refused.
    std::vector<std::uint32_t> present;
    std::optional<RoomErrorCode> refuseJoin;
    bool answerJoin = true;
    std::uint32_t playerId = 1;
};

/// A room server on loopback for the client's tests, over either transport, on a port that the system picks. It
/// serves one client at a time on a thread of its own and answers as its script says.
class RoomPeer {
public:
    explicit RoomPeer(Zrk::ZrkConnectionType type, RoomScript script = {});
    ~RoomPeer();
    RoomPeer(const RoomPeer&) = delete;
    RoomPeer& operator=(const RoomPeer&) = delete;

    int Port() const;
    /// To the client, as the transport carries it.
    void Send(const wire::Message& message);
    /// Ends the client's connection, as a server that goes away does.
    void Drop();
    /// What the client sent, oldest first.
    std::vector<wire::Message> Received() const;

    class Transport;

private:
    std::unique_ptr<Transport> transport;
};

}  // namespace selvik
