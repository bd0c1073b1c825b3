/*
 * Speaks the room protocol from the client's side with blocking calls on the caller's thread,
 * without the app's own network layer. `RoomWireClient` encodes and decodes, and a `Link` carries
 * whole messages over TCP or ENet. There is no background thread: incoming bytes and a hang-up are
 * noticed while a call such as `Receive` is waiting. Waits are turned into a fixed deadline, so
 * messages that are passed over do not lengthen them.
 */
#include "support/room_wire_client.h"

#include <deque>

#include <arpa/inet.h>
#include <enet/enet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace selvik {
namespace {

using Clock = std::chrono::steady_clock;

// Never negative, since `poll` would take a negative time-out as waiting without end. Part of a
// millisecond is cut off, so 0.9 ms left gives 0, which still looks once at what is already there.
int MillisecondsLeft(Clock::time_point until) {
    return static_cast<int>(
        std::max<std::int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count()));
}

}  // namespace

class RoomWireClient::Link {
public:
    virtual ~Link() = default;
    virtual void Send(const std::vector<std::uint8_t>& bytes, bool unreliable) = 0;
    /// Empty once closed or when nothing came in time.
    virtual std::optional<std::vector<std::uint8_t>> Receive(Clock::time_point until) = 0;
    virtual bool Connected() const = 0;
};

namespace {

class TcpLink : public RoomWireClient::Link {
public:
    explicit TcpLink(int port) : fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
        sockaddr_in address{.sin_family = AF_INET,
                            .sin_port = htons(static_cast<std::uint16_t>(port)),
                            .sin_addr = {htonl(INADDR_LOOPBACK)}};
        // When this fails the link stays unconnected: `Send` then does nothing and `Receive` gives
        // none at once.
        connected = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~TcpLink() override { ::close(fd); }

    void Send(const std::vector<std::uint8_t>& bytes, bool) override {
        std::vector<std::uint8_t> framed;
        // The frame's length, lowest byte first: 70000 gives 112, 17, 1, 0.
        for (int shift = 0; shift < 32; shift += 8) framed.push_back(static_cast<std::uint8_t>(bytes.size() >> shift));
        framed.insert(framed.end(), bytes.begin(), bytes.end());
        for (std::size_t sent = 0; connected && sent < framed.size();) {
            // The socket may take only part of the frame, so the loop goes on from `sent`. With
            // MSG_NOSIGNAL a connection closed by the server gives an error here instead of a
            // signal that would end the test process.
            const ssize_t count = ::send(fd, framed.data() + sent, framed.size() - sent, MSG_NOSIGNAL);
            if (count <= 0) connected = false;
            sent += static_cast<std::size_t>(std::max<ssize_t>(count, 0));
        }
    }

    std::optional<std::vector<std::uint8_t>> Receive(Clock::time_point until) override {
        while (connected) {
            // Whole messages are taken from the buffer before the socket is read again, because
            // one `recv` may bring several, or only part of one.
            if (received.size() >= 4) {
                const std::uint32_t length =
                    received[0] | received[1] << 8 | received[2] << 16 | static_cast<std::uint32_t>(received[3]) << 24;
                if (received.size() >= 4 + length) {
                    std::vector<std::uint8_t> message(received.begin() + 4, received.begin() + 4 + length);
                    // With 9 bytes held and a length of 3, the message is bytes 4 to 6, seven
                    // bytes go, and the two left over begin the next prefix.
                    received.erase(received.begin(), received.begin() + 4 + length);
                    return message;
                }
            }
            pollfd polled{fd, POLLIN, 0};
            // Running out of time leaves `connected` as it is, which is how a caller tells a
            // silent server from one that hung up.
            if (::poll(&polled, 1, MillisecondsLeft(until)) <= 0) return std::nullopt;
            std::uint8_t buffer[65536];
            const ssize_t count = ::recv(fd, buffer, sizeof buffer, 0);
            // Zero is the server's orderly close, less than zero an error; both end the link.
            if (count <= 0)
                connected = false;
            else
                received.insert(received.end(), buffer, buffer + count);
        }
        return std::nullopt;
    }

    bool Connected() const override { return connected; }

private:
    int fd;
    bool connected = false;
    std::vector<std::uint8_t> received;
};

class EnetLink : public RoomWireClient::Link {
public:
    explicit EnetLink(int port) {
        // Static, so ENet is set up once for the process, however many links are made.
        static const bool initialised = enet_initialize() == 0;
        if (!initialised) return;
        host = enet_host_create(nullptr, 1, 2, 0, 0);
        ENetAddress address{.host = htonl(INADDR_LOOPBACK), .port = static_cast<enet_uint16>(port)};
        peer = enet_host_connect(host, &address, 2, 0);
        ENetEvent event;
        const auto until = Clock::now() + RoomWireClient::PATIENCE;
        // `enet_host_connect` only begins the handshake; servicing the host carries it out.
        // Without a connect event by the deadline the link stays unconnected.
        while (!connected && Clock::now() < until)
            if (enet_host_service(host, &event, 20) > 0 && event.type == ENET_EVENT_TYPE_CONNECT) connected = true;
    }
    ~EnetLink() override {
        // Tells the server at once, which would otherwise learn of it only by a time-out.
        if (connected) enet_peer_disconnect_now(peer, 0);
        if (host) {
            enet_host_flush(host);
            enet_host_destroy(host);
        }
    }

    void Send(const std::vector<std::uint8_t>& bytes, bool unreliable) override {
        if (!connected) return;
        enet_peer_send(peer, unreliable ? 1 : 0,
                       enet_packet_create(bytes.data(), bytes.size(), unreliable ? 0 : ENET_PACKET_FLAG_RELIABLE));
        // Sends now, since otherwise the packet would wait until the host is next serviced in
        // `Receive`.
        enet_host_flush(host);
    }

    std::optional<std::vector<std::uint8_t>> Receive(Clock::time_point until) override {
        // After the connection is made, this loop is the one place where the host is serviced, so
        // a disconnect is not noticed until someone receives.
        while (connected && inbox.empty()) {
            ENetEvent event;
            const int served =
                enet_host_service(host, &event, static_cast<enet_uint32>(std::min(MillisecondsLeft(until), 20)));
            if (served > 0 && event.type == ENET_EVENT_TYPE_RECEIVE) {
                inbox.emplace_back(event.packet->data, event.packet->data + event.packet->dataLength);
                enet_packet_destroy(event.packet);
            } else if (served > 0 && event.type == ENET_EVENT_TYPE_DISCONNECT) {
                connected = false;
            } else if (served == 0 && Clock::now() >= until) {
                break;
            }
        }
        if (inbox.empty()) return std::nullopt;
        auto message = std::move(inbox.front());
        inbox.pop_front();
        return message;
    }

    bool Connected() const override { return connected; }

private:
    ENetHost* host = nullptr;
    ENetPeer* peer = nullptr;
    bool connected = false;
    std::deque<std::vector<std::uint8_t>> inbox;
};

}  // namespace

RoomWireClient::RoomWireClient(Transport transport, int port, std::uint32_t version) {
    if (transport == Transport::Tcp)
        link = std::make_unique<TcpLink>(port);
    else
        link = std::make_unique<EnetLink>(port);
    // On an unconnected link this does nothing, so the constructor returns normally and
    // `Connected` tells the outcome.
    Send(wire::Hello{version});
}

RoomWireClient::~RoomWireClient() = default;

void RoomWireClient::Send(const wire::Message& message) {
    link->Send(wire::Encode(message), wire::IsUnreliable(message));
}
// Goes out as it is, without `Encode`, and on ENet's reliable channel.
void RoomWireClient::SendBytes(const std::vector<std::uint8_t>& bytes) { link->Send(bytes, false); }
bool RoomWireClient::Connected() const { return link->Connected(); }

std::optional<wire::Message> RoomWireClient::Next(Wait within) {
    const auto bytes = link->Receive(Clock::now() + within);
    if (!bytes) return std::nullopt;
    // Bytes that do not decode raise the decoder's error here; they are not reported as none.
    return wire::Decode(*bytes);
}

wire::Message RoomWireClient::Join(std::uint64_t roomId, std::uint32_t playerId, const std::string& ticket,
                                   std::int32_t role, Wait within) {
    Send(wire::Join{roomId, {playerId, {{"rl", role}}, ticket}});
    const auto until = Clock::now() + within;
    // Each turn waits only for what is left: if another message comes after 4 of 10 seconds, the
    // next wait is 6.
    while (const auto message = Next(std::chrono::duration_cast<Wait>(until - Clock::now())))
        if (std::holds_alternative<wire::Joined>(*message) || std::holds_alternative<wire::JoinRefused>(*message))
            return *message;
    ADD_FAILURE() << "no answer to the join";
    // `ADD_FAILURE` marks the test as failed but does not leave the function, so an empty refusal
    // stands in for the answer.
    return wire::JoinRefused{};
}

bool RoomWireClient::ClosedWithin(Wait within) {
    const auto until = Clock::now() + within;
    while (link->Connected() && Clock::now() < until) link->Receive(until);
    return !link->Connected();
}

}  // namespace selvik
