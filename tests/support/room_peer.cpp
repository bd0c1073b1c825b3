/*
 * Runs a scripted room server on loopback, over TCP or ENet, on a thread of its own. Bytes that
 * come in go to `OnBytes`, which decodes and records the message and then answers from the script
 * through the transport's virtual `Write`. `Write` and `Drop` are also reached from the test's
 * thread through `RoomPeer`, so neither touches the connection directly: TCP posts the work to its
 * io context, and ENet leaves it in a queue or a flag that its loop looks at.
 */
#include "support/room_peer.h"

#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <thread>

#include <boost/asio.hpp>
#include <enet/enet.h>

namespace selvik {

/// What both transports share: the script, and what came in.
class RoomPeer::Transport {
public:
    explicit Transport(RoomScript script) : script(std::move(script)) {}
    virtual ~Transport() = default;

    virtual int Port() const = 0;
    virtual void Write(std::vector<std::uint8_t> bytes, bool unreliable) = 0;
    virtual void Drop() = 0;

    void Send(const wire::Message& message) { Write(wire::Encode(message), wire::IsUnreliable(message)); }

    // A copy made under the lock, because the transport's thread may be appending to the list
    // meanwhile.
    std::vector<wire::Message> Received() const {
        const std::scoped_lock lock(mutex);
        return received;
    }

protected:
    /// On the transport's thread.
    void OnBytes(std::span<const std::uint8_t> bytes) {
        std::optional<wire::Message> decoded;
        try {
            // Bytes that do not decode are dropped: they are neither recorded nor answered, and
            // the connection stays up.
            decoded = wire::Decode(bytes);
        } catch (const wire::WireError&) {
            return;
        }
        const auto& message = *decoded;
        {
            // Recorded before it is answered, so a test that has seen the answer also finds the
            // message in `Received`. The lock ends with this block and is not held while writing.
            const std::scoped_lock lock(mutex);
            received.push_back(message);
        }
        if (std::holds_alternative<wire::Hello>(message)) {
            // These bytes skip `Encode`, so a test can answer with something that is no valid
            // message. They win over `welcome`, which is set by default.
            if (!script.helloAnswerBytes.empty()) {
                Write(script.helloAnswerBytes, false);
            } else if (script.welcome) {
                Send(wire::Welcome{*script.welcome});
            }
        } else if (std::holds_alternative<wire::Join>(message) && script.answerJoin) {
            // A refusal is the whole answer. Otherwise, with `present` {2, 3} and `playerId` 1,
            // the client gets `PlayerJoined` 2, `PlayerJoined` 3 and then `Joined` for player 1,
            // with the room id that it asked for.
            if (script.refuseJoin) return Send(wire::JoinRefused{*script.refuseJoin});
            for (const auto id : script.present) Send(wire::PlayerJoined{{.Id = id}});
            Send(wire::Joined{.room = {.Id = std::get<wire::Join>(message).roomId}, .playerId = script.playerId});
        } else if (const auto* ping = std::get_if<wire::ClockPing>(&message)) {
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            Send(wire::ClockPong{ping->sentAt, static_cast<std::uint64_t>(now.count())});
        }
    }

private:
    const RoomScript script;
    mutable std::mutex mutex;
    std::vector<wire::Message> received;
};

namespace {

namespace asio = boost::asio;
using asio::ip::tcp;

class TcpPeer final : public RoomPeer::Transport {
public:
    explicit TcpPeer(RoomScript script)
        : Transport(std::move(script)), acceptor(io, {asio::ip::address_v4::loopback(), 0}), socket(io) {
        // Queued before the thread starts, since `io.run()` returns at once when the context has
        // no work.
        Accept();
        thread = std::thread([this] { io.run(); });
    }
    ~TcpPeer() override {
        // `stop` makes `run` return without waiting for open reads or an accept. The join has to
        // come before the members go, because the handlers use them through `this`.
        io.stop();
        thread.join();
    }

    int Port() const override { return acceptor.local_endpoint().port(); }

    void Write(std::vector<std::uint8_t> bytes, bool) override {
        std::vector<std::uint8_t> framed(4);
        // The length goes in front as four bytes, lowest first: 300 bytes of message give 44, 1,
        // 0, 0.
        for (int i = 0; i < 4; ++i) framed[i] = static_cast<std::uint8_t>(bytes.size() >> (8 * i));
        framed.insert(framed.end(), bytes.begin(), bytes.end());
        asio::post(io, [this, framed = std::move(framed)]() mutable {
            outbox.push_back(std::move(framed));
            // One write at a time, or frames could interleave. A size of 1 means that nothing was
            // under way; with more, the handler in `WriteNext` gets to this frame in its turn.
            // Only the io thread touches `outbox`, so it needs no lock.
            if (outbox.size() == 1) WriteNext();
        });
    }

    void Drop() override {
        asio::post(io, [this] {
            boost::system::error_code ignored;
            // Closing makes the pending read fail, which leads through `Lost` to a new accept, so
            // a client can connect again after a drop.
            socket.shutdown(tcp::socket::shutdown_both, ignored);
            socket.close(ignored);
        });
    }

private:
    void Accept() {
        acceptor.async_accept(socket, [this](auto error) {
            if (error) return;
            ReadLength();
        });
    }
    void WriteNext() {
        asio::async_write(socket, asio::buffer(outbox.front()), [this](auto error, std::size_t) {
            if (error) return outbox.clear();
            // Removed only now, because the write reads straight from the front element. Frames
            // pushed at the back meanwhile do not move it.
            outbox.pop_front();
            if (!outbox.empty()) WriteNext();
        });
    }
    void ReadLength() {
        asio::async_read(socket, asio::buffer(prefix), [this](auto error, std::size_t) {
            if (error) return Lost();
            std::size_t length = 0;
            // Widened before the shift, as a byte of 128 or more shifted by 24 would not fit an
            // int.
            for (int i = 0; i < 4; ++i) length |= static_cast<std::size_t>(prefix[i]) << (8 * i);
            body.resize(length);
            asio::async_read(socket, asio::buffer(body), [this](auto error, std::size_t) {
                if (error) return Lost();
                OnBytes(body);
                // Asks for the next message only when this one has been handled, so `prefix` and
                // `body` serve one read at a time.
                ReadLength();
            });
        });
    }
    void Lost() {
        boost::system::error_code ignored;
        // The same socket takes the next client, and an accept needs it closed.
        socket.close(ignored);
        Accept();
    }

    asio::io_context io;
    tcp::acceptor acceptor;
    tcp::socket socket;
    std::array<std::uint8_t, 4> prefix{};
    std::vector<std::uint8_t> body;
    std::deque<std::vector<std::uint8_t>> outbox;
    std::thread thread;
};

class EnetPeer final : public RoomPeer::Transport {
public:
    explicit EnetPeer(RoomScript script) : Transport(std::move(script)) {
        enet_initialize();
        ENetAddress address{};
        enet_address_set_host(&address, "127.0.0.1");
        address.port = 0;
        host = enet_host_create(&address, 1, 2, 0, 0);
        if (!host) throw std::runtime_error("no ENet host for the test server");
        ENetAddress bound{};
        // Port 0 let the system choose, so the real port is read back from the socket.
        enet_socket_get_address(host->socket, &bound);
        port = bound.port;
        thread = std::thread([this] { Run(); });
    }
    ~EnetPeer() override {
        stopping = true;
        // The loop sees `stopping` after a wait of about 2 ms at most. The host may be destroyed
        // only once the thread, which services it, has ended.
        thread.join();
        enet_host_destroy(host);
    }

    int Port() const override { return port; }

    void Write(std::vector<std::uint8_t> bytes, bool unreliable) override {
        // Only queued here, since an ENet host must not be used from two threads at once. `Run`
        // sends it on its next turn.
        const std::scoped_lock lock(outboxMutex);
        outbox.push_back({std::move(bytes), unreliable});
    }
    void Drop() override { dropRequested = true; }

private:
    void Run() {
        while (!stopping) {
            if (client && dropRequested.exchange(false)) {
                enet_peer_disconnect_now(client.load(), 0);
                // Cleared by hand, because `enet_peer_disconnect_now` raises no disconnect event
                // on this side.
                client = nullptr;
            }
            Flush();
            ENetEvent event;
            if (enet_host_service(host, &event, 2) <= 0) continue;
            if (event.type == ENET_EVENT_TYPE_CONNECT) client = event.peer;
            if (event.type == ENET_EVENT_TYPE_DISCONNECT) client = nullptr;
            if (event.type == ENET_EVENT_TYPE_RECEIVE) {
                // The span points into the packet, so the packet is destroyed afterwards. An
                // answer lands in `outbox` and leaves with the next `Flush`.
                OnBytes({event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
            }
        }
    }
    void Flush() {
        std::deque<std::pair<std::vector<std::uint8_t>, bool>> sending;
        {
            const std::scoped_lock lock(outboxMutex);
            // Swapped out so that the lock is not held during ENet's calls. What was queued while
            // no client is connected is discarded, not kept for the next one.
            sending.swap(outbox);
        }
        if (!client) return;
        for (auto& [bytes, unreliable] : sending) {
            auto* packet = enet_packet_create(bytes.data(), bytes.size(), unreliable ? 0 : ENET_PACKET_FLAG_RELIABLE);
            // Unreliable messages have channel 1 to themselves, and reliable ones go in order on
            // channel 0.
            enet_peer_send(client, unreliable ? 1 : 0, packet);
        }
        enet_host_flush(host);
    }

    ENetHost* host = nullptr;
    int port = 0;
    std::atomic<ENetPeer*> client = nullptr;
    std::atomic<bool> dropRequested = false;
    std::atomic<bool> stopping = false;
    std::mutex outboxMutex;
    std::deque<std::pair<std::vector<std::uint8_t>, bool>> outbox;
    std::thread thread;
};

}  // namespace

RoomPeer::RoomPeer(Zrk::ZrkConnectionType type, RoomScript script) {
    if (type == Zrk::ZrkConnectionType::TCP) {
        transport = std::make_unique<TcpPeer>(std::move(script));
    } else {
        transport = std::make_unique<EnetPeer>(std::move(script));
    }
}

// Defined here, where `Transport` is complete, as the `unique_ptr` needs for deleting it.
RoomPeer::~RoomPeer() = default;

int RoomPeer::Port() const { return transport->Port(); }
void RoomPeer::Send(const wire::Message& message) { transport->Send(message); }
void RoomPeer::Drop() { transport->Drop(); }
std::vector<wire::Message> RoomPeer::Received() const { return transport->Received(); }

}  // namespace selvik
