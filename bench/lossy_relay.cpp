/*
 * Relays UDP datagrams through two sockets, one that faces the client and one connected to the
 * server. A single thread reads both, drops some datagrams, gives the others a random due time and
 * keeps them in a heap until they are due. The constructor opens the sockets before it starts the
 * thread, and the destructor joins the thread before it closes them. While the thread runs,
 * `stopping` is the only member that both threads use with one of them writing.
 */
#include "lossy_relay.h"

#include <chrono>
#include <queue>
#include <random>
#include <stdexcept>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace selvik::bench {
namespace {

using Moment = std::chrono::steady_clock::time_point;

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
}

int Socket() {
    // Non-blocking, so that the read loop in Run ends when a socket is empty instead of hanging
    // there.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) throw std::runtime_error("no UDP socket");
    return fd;
}

struct Held {
    Moment due;
    bool toServer;
    std::vector<std::uint8_t> bytes;
    // std::greater uses this to put the earliest due time on top; a priority_queue gives the
    // latest by default.
    bool operator>(const Held& other) const { return due > other.due; }
};

}  // namespace

LossyRelay::LossyRelay(int serverPort, Link link) : link(link), outside(Socket()), inside(Socket()) {
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    const sockaddr_in server = Loopback(serverPort);
    // Binding to port 0 lets the kernel choose a free port, which getsockname then reads back.
    // Connecting a UDP socket sends nothing; it fixes the peer, so that send needs no address and
    // recv takes datagrams from the server alone.
    if (::bind(outside, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(outside, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::connect(inside, reinterpret_cast<const sockaddr*>(&server), sizeof server) != 0)
        throw std::runtime_error("the relay cannot open its sockets");
    port = ntohs(address.sin_port);
    thread = std::thread([this] { Run(); });
}

LossyRelay::~LossyRelay() {
    // Run looks at this flag once per round and waits at most 10 ms in between, so the join is
    // short.
    stopping = true;
    thread.join();
    ::close(outside);
    ::close(inside);
}

void LossyRelay::Run() {
    std::mt19937 random(link.seed);
    std::bernoulli_distribution lost(link.loss);
    std::uniform_real_distribution<double> delay(0, link.jitter);
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held;
    sockaddr_in client{};
    bool clientKnown = false;
    // Larger than any UDP payload over IPv4, so no datagram is cut off.
    std::vector<std::uint8_t> buffer(65536);
    while (!stopping) {
        const Moment now = std::chrono::steady_clock::now();
        while (!held.empty() && held.top().due <= now) {
            // Refers into the heap, so the pop has to wait until the bytes are sent.
            const Held& next = held.top();
            if (next.toServer)
                ::send(inside, next.bytes.data(), next.bytes.size(), 0);
            else if (clientKnown)
                ::sendto(outside, next.bytes.data(), next.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&client),
                         sizeof client);
            held.pop();
        }
        // Wakes for the next datagram that falls due, and in any case soon enough to see the end.
        auto wait = std::chrono::microseconds(10'000);
        // A datagram due in 3 ms shortens the wait to 3 ms; one due in 15 ms leaves it at 10.
        if (!held.empty())
            wait = std::min(wait, std::chrono::duration_cast<std::chrono::microseconds>(held.top().due - now));
        // Microseconds become nanoseconds. The wait never exceeds 10 ms, so the value stays below
        // the full second that tv_nsec may not reach.
        const timespec timeout{0, std::max<long>(wait.count(), 0) * 1000};
        pollfd polled[] = {{outside, POLLIN, 0}, {inside, POLLIN, 0}};
        // A timeout also comes here, and the next round sends what has fallen due.
        if (::ppoll(polled, 2, &timeout, nullptr) <= 0) continue;
        for (int side = 0; side < 2; ++side) {
            if (!(polled[side].revents & POLLIN)) continue;
            // The cap keeps a busy side from holding up the other side and the datagrams that are
            // due.
            for (int read = 0; read < 256; ++read) {
                sockaddr_in from{};
                socklen_t length = sizeof from;
                const ssize_t size = side == 0 ? ::recvfrom(outside, buffer.data(), buffer.size(), 0,
                                                            reinterpret_cast<sockaddr*>(&from), &length)
                                               : ::recv(inside, buffer.data(), buffer.size(), 0);
                if (size < 0) break;
                if (side == 0) {
                    // Noted before the loss is drawn, so even a dropped datagram tells the relay
                    // where replies go.
                    client = from;
                    clientKnown = true;
                }
                if (lost(random)) continue;
                // Each datagram draws its own delay, so order can change: one read at 0 ms and
                // held 18 leaves after one read at 5 ms and held 4, which is due at 9.
                const auto due =
                    std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                           std::chrono::duration<double>(delay(random)));
                held.push({due, side == 0, {buffer.begin(), buffer.begin() + size}});
            }
        }
    }
}

}  // namespace selvik::bench
