#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/room/wire.h"

namespace selvik {

/// Plays the room server in memory: while it lives, the client's connections reach it instead of a socket. A
/// connection opens at once, and a `Hello` is answered with a `Welcome` unless `answerHello` is off.
class MemoryRoom {
public:
    MemoryRoom();
    ~MemoryRoom();
    MemoryRoom(const MemoryRoom&) = delete;
    MemoryRoom& operator=(const MemoryRoom&) = delete;

    /// As the server: it reaches the client as a message from the network does.
    void Send(wire::Message message);
    void Close(ConnectErrorCode code = ConnectErrorCode::ConnectionLost);
    /// Connects the client to this server over TCP and lets it into room 42 as `playerId`, after the players
    /// `present`, who have `presentParameters`. Fails unless the client is in the room by then.
    testing::AssertionResult Admit(std::uint32_t playerId = 1, RoomParameters parameters = {},
                                   const std::vector<std::uint32_t>& present = {},
                                   const RoomParameters& presentParameters = {});
    /// The parameters of a player whose role is an operator's.
    static RoomParameters Operator();

    /// What the client sent, oldest first.
    const std::vector<wire::Message>& Sent() const;
    template <class M>
    std::vector<M> SentOf() const {
        std::vector<M> found;
        for (const auto& message : Sent())
            if (const auto* m = std::get_if<M>(&message)) found.push_back(*m);
        return found;
    }

    /// How each connection was asked for, oldest first.
    const std::vector<Zrk::ZrkConnectionType>& Transports() const;

    bool answerHello = true;
    std::uint32_t welcomeVersion = wire::PROTOCOL_VERSION;
    /// Runs for each message that the client sends, after it is recorded.
    std::function<void(const wire::Message&)> onReceive;

    /// Shared with the connection that the client holds.
    struct State;

private:
    std::shared_ptr<State> state;
};

}  // namespace selvik
