#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <gtest/gtest.h>

#include "platform/room/wire.h"

namespace selvik {

/// A bare client of the development server's rooms, over either transport, for looking at the messages themselves.
/// Every wait is bounded.
class RoomWireClient {
public:
    enum class Transport { Tcp, Enet };
    using Wait = std::chrono::milliseconds;
    static constexpr Wait PATIENCE{10'000};

    /// Connects, and greets with `version`. Unconnected when the server refused the connection.
    RoomWireClient(Transport transport, int port, std::uint32_t version = wire::PROTOCOL_VERSION);
    ~RoomWireClient();

    void Send(const wire::Message& message);
    /// Raw bytes as one message of the transport.
    void SendBytes(const std::vector<std::uint8_t>& bytes);
    /// None once the connection is closed or nothing came in time.
    std::optional<wire::Message> Next(Wait within = PATIENCE);
    /// The next message of that kind, passing over others; fails the test when none comes.
    template <class T>
    T Await(Wait within = PATIENCE) {
        const auto until = std::chrono::steady_clock::now() + within;
        while (const auto message = Next(std::chrono::duration_cast<Wait>(until - std::chrono::steady_clock::now())))
            if (const auto* wanted = std::get_if<T>(&*message)) return *wanted;
        ADD_FAILURE() << "no message of the kind came";
        return {};
    }
    /// Joins with an audience role and the room's ticket for the player; the first answer, `Joined` or `JoinRefused`.
    wire::Message Join(std::uint64_t roomId, std::uint32_t playerId, const std::string& ticket, std::int32_t role = 0,
                       Wait within = PATIENCE);
    /// Whether the server hung up within the wait, passing over what came first.
    bool ClosedWithin(Wait within = PATIENCE);
    bool Connected() const;

    /// One transport.
    class Link;

private:
    std::unique_ptr<Link> link;
};

}  // namespace selvik
