#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

#include <enet/enet.h>

#include "platform/base/log.h"
#include "platform/room/internal/room_link.h"

namespace selvik {

namespace {

/// Everything that must arrive, in order, goes on the first; what may be lost goes on the second, so that a lost
/// motion packet never holds up a call behind it.
constexpr enet_uint8 RELIABLE_CHANNEL = 0;
constexpr enet_uint8 UNRELIABLE_CHANNEL = 1;
constexpr std::size_t CHANNELS = 2;
/// How long the thread waits for traffic before it looks at what is to be sent.
constexpr enet_uint32 SERVICE_MILLISECONDS = 2;

struct Outgoing {
    std::vector<std::uint8_t> bytes;
    bool unreliable;
    bool unsequenced;
};

void InitializeOnce() {
    static const bool initialized = [] {
        if (enet_initialize() != 0) return false;
        std::atexit(enet_deinitialize);
        return true;
    }();
    if (!initialized) throw std::runtime_error("ENet cannot start");
}

class EnetLink final : public RoomLink {
public:
    EnetLink(std::string host, int port, Events events) : events(std::move(events)) {
        InitializeOnce();
        thread = std::thread([this, host = std::move(host), port] { Run(host, port); });
    }

    ~EnetLink() override {
        stopping = true;
        thread.join();
    }

    void Send(const wire::Message& message) override {
        Outgoing outgoing{wire::Encode(message), wire::IsUnreliable(message), wire::IsUnsequenced(message)};
        const std::scoped_lock lock(outboxMutex);
        outbox.push_back(std::move(outgoing));
    }

private:
    void Run(const std::string& hostName, int port) {
        ENetAddress address{};
        if (port <= 0 || port > 65535 || enet_address_set_host(&address, hostName.c_str()) != 0) {
            events.closed(ConnectErrorCode::Unreachable);
            return;
        }
        address.port = static_cast<enet_uint16>(port);
        ENetHost* host = enet_host_create(nullptr, 1, CHANNELS, 0, 0);
        if (!host) {
            events.closed(ConnectErrorCode::Unreachable);
            return;
        }
        host->maximumPacketSize = wire::MAX_MESSAGE_BYTES;
        ENetPeer* peer = enet_host_connect(host, &address, CHANNELS, 0);
        if (peer) {
            Serve(*host, *peer);
        } else {
            events.closed(ConnectErrorCode::Unreachable);
        }
        enet_host_destroy(host);
    }

    void Serve(ENetHost& host, ENetPeer& peer) {
        bool open = false;
        while (!stopping) {
            if (open) Flush(peer);
            ENetEvent event;
            const int serviced = enet_host_service(&host, &event, SERVICE_MILLISECONDS);
            if (serviced < 0) {
                events.closed(open ? ConnectErrorCode::ConnectionLost : ConnectErrorCode::Unreachable);
                return;
            }
            if (serviced == 0) continue;
            switch (event.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    // ENet drops unreliable packets by itself when round trips vary, as they do on a phone's link.
                    // Voice makes up for a loss of its own, and one dropped on purpose is a gap all the same. The
                    // server is told to do likewise.
                    enet_peer_throttle_configure(&peer, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                                 ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
                    open = true;
                    events.opened();
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    events.closed(open ? ConnectErrorCode::ConnectionLost : ConnectErrorCode::Timeout);
                    return;
                case ENET_EVENT_TYPE_RECEIVE: {
                    const std::span bytes(event.packet->data, event.packet->dataLength);
                    std::optional<wire::Message> message;
                    std::size_t decodedBytes = 0;
                    try {
                        message = wire::Decode(bytes, decodedBytes);
                    } catch (const wire::WireError& error) {
                        Log::Error(std::string("The room server sent what cannot be read: ") + error.what());
                    }
                    enet_packet_destroy(event.packet);
                    if (!message) {
                        enet_peer_disconnect_now(&peer, 0);
                        events.closed(ConnectErrorCode::ProtocolError);
                        return;
                    }
                    events.received(std::move(*message), decodedBytes);
                    break;
                }
                case ENET_EVENT_TYPE_NONE:
                    break;
            }
        }
        // A deliberate close tells the server at once instead of leaving it to time out.
        if (open) {
            Flush(peer);
            enet_peer_disconnect_now(&peer, 0);
            enet_host_flush(&host);
        }
    }

    void Flush(ENetPeer& peer) {
        std::deque<Outgoing> sending;
        {
            const std::scoped_lock lock(outboxMutex);
            sending.swap(outbox);
        }
        for (auto& outgoing : sending) {
            const enet_uint32 flags = !outgoing.unreliable   ? ENET_PACKET_FLAG_RELIABLE
                                      : outgoing.unsequenced ? ENET_PACKET_FLAG_UNSEQUENCED
                                                             : ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT;
            ENetPacket* packet = enet_packet_create(outgoing.bytes.data(), outgoing.bytes.size(), flags);
            if (!packet) continue;
            if (enet_peer_send(&peer, outgoing.unreliable ? UNRELIABLE_CHANNEL : RELIABLE_CHANNEL, packet) != 0)
                enet_packet_destroy(packet);
            // A frame of sound goes in a datagram of its own, so that a lost datagram costs one frame, however far
            // the capture has fallen behind.
            if (outgoing.unsequenced) enet_host_flush(peer.host);
        }
    }

    Events events;
    std::mutex outboxMutex;
    std::deque<Outgoing> outbox;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace

std::unique_ptr<RoomLink> RoomLinks::OpenEnet(const std::string& host, int port, RoomLink::Events events) {
    return std::make_unique<EnetLink>(host, port, std::move(events));
}

}  // namespace selvik
