/*
 * Serves the rooms' sockets from one thread, which repeats ServeOnce until the destructor stops
 * it. A turn applies the control calls, waits in poll, takes in clients and their bytes, lets
 * shows, greetings and scripted fans act, and then removes finished connections. TCP and ENet
 * clients share one Connection type and one id sequence, so the same Send, Refuse and Drop serve
 * both. Drop and Refuse leave a connection in the map; CloseFinished erases it at the end of the
 * turn, so references taken earlier in the turn stay valid.
 */
#include "devserver/room_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include "devserver/rooms.h"

namespace selvik::devserver {
namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr std::size_t MAX_PEERS = 256;
constexpr std::size_t CHANNELS = 2;
// ENet keeps order within a channel, so with two of them an unreliable message does not wait for a
// lost reliable one.
constexpr std::uint8_t RELIABLE_CHANNEL = 0, UNRELIABLE_CHANNEL = 1;
/// A TCP client that lets this much pile up loses what may be lost, and at the most, its connection.
constexpr std::size_t SLOW_CLIENT_BYTES = 1 << 20, STUCK_CLIENT_BYTES = 16 << 20;
/// Of the rooms together, so that no client can make the server hold without end.
constexpr std::size_t MAX_CONNECTIONS = 2048;
constexpr int PORT_ATTEMPTS = 50;
// Neither `stopping` nor a control call wakes poll, so this bounds how long they go unnoticed
// while the sockets are quiet.
constexpr int LONGEST_WAIT_MS = 20;
/// How long a refused client has to take the reason.
constexpr auto LINGER = std::chrono::seconds(2);

// Setting -1 makes a second call harmless; otherwise it could close an unrelated file that had
// been given the same number.
void CloseSocket(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

/// A TCP socket on a free loopback port.
int ListenTcp(int& port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no socket for the rooms");
    // Port 0 lets the kernel choose; getsockname then reads back which port it was.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    socklen_t length = sizeof address;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(fd, 64) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        ::close(fd);
        throw std::runtime_error("the rooms cannot listen on loopback");
    }
    port = ntohs(address.sin_port);
    return fd;
}

}  // namespace

// The port is already bound and listening once this returns, before Start is called.
RoomServer::RoomServer() : rooms(std::make_unique<Rooms>()) {}
// Defined here because the header leaves Rooms incomplete, and unique_ptr needs the full type to
// delete it.
RoomServer::~RoomServer() = default;
void RoomServer::Start(Service& service) { rooms->Start(service); }

RoomServer::Rooms::Rooms() {
    // Runs once per process, however many servers are made; if it failed, every later constructor
    // throws too.
    static const bool initialised = enet_initialize() == 0;
    if (!initialised) throw std::runtime_error("ENet cannot start");
    // UDP takes the port number that TCP found free, which another program may hold already.
    for (int attempt = 0; attempt < PORT_ATTEMPTS && !enet; ++attempt) {
        // Gives back the TCP port of the failed attempt, so that at most one listener is held. On
        // the first attempt it is -1 and nothing happens.
        CloseSocket(listener);
        listener = ListenTcp(port);
        // ENet wants the host in network byte order but the port in the machine's own.
        ENetAddress address{.host = htonl(INADDR_LOOPBACK), .port = static_cast<enet_uint16>(port)};
        enet = enet_host_create(&address, MAX_PEERS, CHANNELS, 0, 0);
    }
    if (!enet) {
        // A constructor that throws gets no destructor call, so the listener has to be closed
        // here.
        CloseSocket(listener);
        throw std::runtime_error("no port number is free for both TCP and UDP");
    }
}

RoomServer::Rooms::~Rooms() {
    stopping = true;
    // The connections have no lock, so the thread must have ended before they are touched below.
    // Peers belong to the ENet host and are therefore disconnected before it is destroyed.
    if (thread.joinable()) thread.join();
    for (auto& [id, connection] : connections) {
        CloseSocket(connection.fd);
        if (connection.peer) enet_peer_disconnect_now(connection.peer, 0);
    }
    enet_host_flush(enet);
    enet_host_destroy(enet);
    CloseSocket(listener);
}

void RoomServer::Rooms::Serve() {
    while (!stopping) {
        try {
            ServeOnce();
        } catch (const std::exception& error) {
            // One bad turn must not take every room down with it.
            spdlog::error("the rooms: {}", error.what());
        }
    }
}

void RoomServer::Rooms::ServeOnce() {
    ApplyControls();
    // Positions 0 and 1 are the listener and the ENet socket. TCP clients follow from 2, so
    // `polled[i]` belongs to `ids[i - 2]`. POLLOUT is asked for only with bytes waiting, since an
    // idle socket is nearly always writable and poll would return at once.
    std::vector<pollfd> polled{{listener, POLLIN, 0}, {static_cast<int>(enet->socket), POLLIN, 0}};
    std::vector<int> ids;
    for (const auto& [id, connection] : connections)
        if (connection.fd >= 0) {
            polled.push_back(
                {connection.fd, static_cast<short>(POLLIN | (connection.unsent.empty() ? 0 : POLLOUT)), 0});
            ids.push_back(id);
        }
    int wait = LONGEST_WAIT_MS;
    // Shortens the wait to the nearest due time: with 20 ms left, something due in 7 ms makes it
    // 7, and something overdue makes it 0.
    const auto waitFor = [&](std::uint64_t due) {
        const std::uint64_t now = Now();
        wait = std::min<int>(wait, due <= now ? 0 : static_cast<int>(std::min<std::uint64_t>(due - now, wait)));
    };
    for (const auto& [id, room] : rooms) {
        if (room.host) waitFor(room.host->NextDue());
        if (room.greeting) waitFor(room.greeting->NextDue());
    }
    ::poll(polled.data(), polled.size(), wait);

    if (polled[0].revents & POLLIN) Accept();
    // Called even if poll saw nothing on its socket, because ENet also does its resends and
    // timeouts in here.
    ServeEnet();
    for (std::size_t i = 2; i < polled.size(); ++i) {
        const auto found = connections.find(ids[i - 2]);
        if (found == connections.end()) continue;
        if (polled[i].revents & (POLLIN | POLLHUP | POLLERR)) ReadTcp(found->second);
        if (polled[i].revents & POLLOUT) Flush(found->second);
    }
    // One reading serves all the ticks below, so hosts, greetings and fans act on the same moment.
    const std::uint64_t now = Now();
    for (auto& [id, room] : rooms)
        if (room.host) {
            // Spawn and Send of the HostRoom interface take no room, so this tells them which one
            // is meant while the host ticks.
            hostRoom = &room;
            room.host->SetHeartbeatsPaused(heartbeatsPaused);
            room.host->Tick(now);
        }
    hostRoom = nullptr;
    for (auto& [id, room] : rooms)
        if (room.greeting) room.greeting->Tick(now);
    for (auto& [id, room] : rooms)
        if (room.fans) room.fans->Tick(now);
    enet_host_flush(enet);
    // Stored after the flush, and with the time from before the ticks, so it does not cover
    // anything that fell due meanwhile.
    servedMs = now;
    CloseFinished();
}

// Ids start at 1 and are not reused, so 0 can stand for no connection and an outdated id finds
// nothing. A map keeps the returned reference valid while other entries come and go.
auto RoomServer::Rooms::Add() -> Connection& {
    Connection& connection = connections[++lastConnection];
    connection.id = lastConnection;
    return connection;
}

void RoomServer::Rooms::Accept() {
    // The bound keeps a rush of clients from holding up the rooms; the rest stay in the backlog,
    // which poll reports again next turn.
    for (int accepted = 0; accepted < 64; ++accepted) {
        const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) return;
        // Clients are accepted even when refused: left in the backlog, they would make every poll
        // return immediately.
        if (refusing || connections.size() >= MAX_CONNECTIONS) {
            ::close(fd);
            continue;
        }
        // Without this, small messages could be held back to be sent together.
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        Add().fd = fd;
    }
}

void RoomServer::Rooms::ServeEnet() {
    ENetEvent event;
    for (int served = 0; served < 4096 && enet_host_service(enet, &event, 0) > 0; ++served) {
        switch (event.type) {
            case ENET_EVENT_TYPE_CONNECT:
                if (refusing || connections.size() >= MAX_CONNECTIONS) {
                    enet_peer_disconnect_now(event.peer, 0);
                } else {
                    Connection& connection = Add();
                    connection.peer = event.peer;
                    // The peer carries the id and not a pointer, because the entry may be erased
                    // before ENet reports its last event.
                    event.peer->data = reinterpret_cast<void*>(static_cast<std::intptr_t>(connection.id));
                }
                break;
            case ENET_EVENT_TYPE_RECEIVE: {
                const auto found =
                    connections.find(static_cast<int>(reinterpret_cast<std::intptr_t>(event.peer->data)));
                if (found != connections.end() && !found->second.closing)
                    Receive(found->second, {event.packet->data, event.packet->dataLength});
                enet_packet_destroy(event.packet);
                break;
            }
            case ENET_EVENT_TYPE_DISCONNECT: {
                const auto found =
                    connections.find(static_cast<int>(reinterpret_cast<std::intptr_t>(event.peer->data)));
                if (found != connections.end()) {
                    // ENet has already ended this peer, so it is cleared first to keep Drop from
                    // disconnecting it again.
                    found->second.peer = nullptr;
                    Drop(found->second);
                }
                break;
            }
            case ENET_EVENT_TYPE_NONE:
                break;
        }
    }
}

// Appends one read to what is left over, then hands on each complete message: four length bytes,
// lowest first, and the body. With 05 00 00 00 and five more bytes, `at` moves from 0 to 9. An
// incomplete message stays for a later read.
void RoomServer::Rooms::ReadTcp(Connection& connection) {
    std::uint8_t buffer[64 * 1024];
    const ssize_t count = ::recv(connection.fd, buffer, sizeof buffer, 0);
    if (count == 0 || (count < 0 && errno != EAGAIN && errno != EINTR)) return Drop(connection);
    if (count < 0 || connection.closing) return;
    auto& received = connection.received;
    received.insert(received.end(), buffer, buffer + count);
    std::size_t at = 0;
    while (!connection.closing && received.size() - at >= 4) {
        const std::uint32_t length = received[at] | received[at + 1] << 8 | received[at + 2] << 16 |
                                     static_cast<std::uint32_t>(received[at + 3]) << 24;
        // Checked before waiting for the body, so a huge length cannot make `received` grow to
        // match it.
        if (length > wire::MAX_MESSAGE_BYTES)
            return Refuse(connection, fmt::format("a message of {} bytes is longer than the {} allowed", length,
                                                  wire::MAX_MESSAGE_BYTES));
        if (received.size() - at - 4 < length) break;
        Receive(connection, {received.data() + at + 4, length});
        at += 4 + length;
    }
    // Erased once after the loop, as the spans given to Receive point into this buffer.
    received.erase(received.begin(), received.begin() + static_cast<std::ptrdiff_t>(at));
}

void RoomServer::Rooms::Flush(Connection& connection) {
    while (connection.fd >= 0 && !connection.unsent.empty()) {
        // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a signal that
        // would end the process.
        const ssize_t sent = ::send(connection.fd, connection.unsent.data(), connection.unsent.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            if (sent < 0 && (errno == EAGAIN || errno == EINTR)) return;
            connection.unsent.clear();
            return Drop(connection);
        }
        connection.unsent.erase(connection.unsent.begin(), connection.unsent.begin() + sent);
    }
}

void RoomServer::Rooms::Send(Connection& connection, const Outgoing& message) {
    if (connection.peer) {
        const enet_uint32 flags = !message.unreliable   ? ENET_PACKET_FLAG_RELIABLE
                                  : message.unsequenced ? ENET_PACKET_FLAG_UNSEQUENCED
                                                        : 0;
        ENetPacket* packet = enet_packet_create(message.bytes.data(), message.bytes.size(), flags);
        // ENet takes over the packet only on success; after a failure it is still ours to destroy.
        if (enet_peer_send(connection.peer, message.unreliable ? UNRELIABLE_CHANNEL : RELIABLE_CHANNEL, packet) != 0)
            enet_packet_destroy(packet);
        // One frame of sound a datagram, as the client sends it.
        if (message.unsequenced) enet_host_flush(enet);
        return;
    }
    if (connection.fd < 0) return;
    if (message.unreliable && connection.unsent.size() > SLOW_CLIENT_BYTES) return;
    if (connection.unsent.size() > STUCK_CLIENT_BYTES) return Drop(connection);
    const auto length = static_cast<std::uint32_t>(message.bytes.size());
    // The same length prefix that ReadTcp expects: 300 bytes give 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8) connection.unsent.push_back(static_cast<std::uint8_t>(length >> shift));
    connection.unsent.insert(connection.unsent.end(), message.bytes.begin(), message.bytes.end());
    Flush(connection);
}

void RoomServer::Rooms::Send(Connection& connection, const wire::Message& message) {
    Send(connection, Outgoing(message));
}

// The reason is queued before the hang-up, and `enet_peer_disconnect_later` waits until queued
// packets are out.
void RoomServer::Rooms::Refuse(Connection& connection, const std::string& reason) {
    spdlog::info("room connection {} refused: {}", connection.id, reason);
    Send(connection, wire::Refused{reason});
    connection.closing = true;
    connection.closingSince = SteadyClock::now();
    if (connection.peer) enet_peer_disconnect_later(connection.peer, 0);
}

// Neither closes the descriptor nor erases the entry, so it may be called in the middle of a loop
// over connections.
void RoomServer::Rooms::Drop(Connection& connection) {
    connection.closing = connection.broken = true;
    connection.unsent.clear();
    if (connection.peer) {
        enet_peer_disconnect_now(connection.peer, 0);
        connection.peer = nullptr;
    }
}

void RoomServer::Rooms::CloseFinished() {
    // Leaving tells the others, which may find more connections broken.
    for (bool closed = true; closed;) {
        closed = false;
        for (auto entry = connections.begin(); entry != connections.end();) {
            Connection& connection = entry->second;
            // A TCP client gets the rest of what was sent to it first; ENet sends the rest by itself.
            if (!connection.closing || (!connection.broken && connection.fd >= 0 && !connection.unsent.empty() &&
                                        SteadyClock::now() < connection.closingSince + LINGER)) {
                ++entry;
                continue;
            }
            Leave(connection);
            if (connection.fd >= 0) ::shutdown(connection.fd, SHUT_RDWR);
            CloseSocket(connection.fd);
            entry = connections.erase(entry);
            closed = true;
        }
    }
}

}  // namespace selvik::devserver
