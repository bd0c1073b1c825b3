/*
 * Runs a UDP relay on one background thread that reads from clients and server, puts what it keeps
 * in a queue ordered by due time, and sends each datagram once its delay is over. Clients share
 * the front socket, while a back socket for each of them lets a reply be traced to its client. The
 * public class only passes calls on to Forwarder.
 */
#include "support/lossy_relay.h"

#include <atomic>
#include <chrono>
#include <map>
#include <queue>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace selvik {
namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t MAX_HELD = 4096, MAX_CLIENTS = 64, MAX_DATAGRAM = 65536;
// Bounds each poll, since a datagram falling due does not wake it. On a quiet relay one due in 2
// ms may leave about 3 ms late, and stopping takes about as long as one poll.
constexpr int LONGEST_WAIT_MS = 5;

sockaddr_in Loopback(int port) {
    return {.sin_family = AF_INET,
            .sin_port = htons(static_cast<std::uint16_t>(port)),
            .sin_addr = {htonl(INADDR_LOOPBACK)}};
}

/// A UDP socket on a free loopback port.
int OpenSocket() {
    // Non-blocking, so that the loops that drain a socket end with -1 when it is empty instead of
    // hanging the thread.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free one, which the constructor reads back with getsockname.
    sockaddr_in address = Loopback(0);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
        throw std::runtime_error("the relay has no socket");
    return fd;
}

}  // namespace

class LossyRelay::Forwarder {
public:
    Forwarder(int serverPort, double dropRate, int maxDelayMs, unsigned seed)
        : server(Loopback(serverPort)), dropRate(dropRate), maxDelayMs(maxDelayMs), random(seed), front(OpenSocket()) {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        ::getsockname(front, reinterpret_cast<sockaddr*>(&address), &length);
        port = ntohs(address.sin_port);
        // Started last, when the port and the sockets are in place, because Run uses the members
        // at once.
        thread = std::thread([this] { Run(); });
    }

    ~Forwarder() {
        stopping = true;
        // The thread must be gone before the descriptors are closed, or it could still poll or
        // send on them. Whatever is still held is discarded.
        thread.join();
        ::close(front);
        for (const auto& [client, fd] : backs) ::close(fd);
    }

    int Port() const { return port; }
    std::size_t Dropped() const { return dropped; }

private:
    struct Held {
        Clock::time_point due;
        int fd;
        sockaddr_in to;
        std::vector<std::uint8_t> bytes;
        // With std::greater this puts the earliest due time on top of the queue. A datagram
        // delayed by 30 ms is thus overtaken by one that arrives 10 ms later with a delay of 5.
        bool operator>(const Held& other) const { return due > other.due; }
    };

    static std::uint64_t KeyOf(const sockaddr_in& address) {
        // The port fills the low 16 bits and the address the 32 above them, so two clients never
        // share a key. Both stay in network byte order, as the key is only compared.
        return static_cast<std::uint64_t>(address.sin_addr.s_addr) << 16 | address.sin_port;
    }

    void Run() {
        while (!stopping) {
            // Rebuilt on each pass because FromClients may add sockets. Entry i belongs to
            // clients[i - 1], as the front socket takes place 0; a socket added during this pass
            // is first polled in the next.
            std::vector<pollfd> polled{{front, POLLIN, 0}};
            std::vector<std::uint64_t> clients;
            for (const auto& [client, fd] : backs) {
                polled.push_back({fd, POLLIN, 0});
                clients.push_back(client);
            }
            ::poll(polled.data(), polled.size(), LONGEST_WAIT_MS);
            if (polled[0].revents & POLLIN) FromClients();
            for (std::size_t i = 1; i < polled.size(); ++i)
                if (polled[i].revents & POLLIN) FromServer(polled[i].fd, addresses.at(clients[i - 1]));
            for (const auto now = Clock::now(); !held.empty() && held.top().due <= now; held.pop()) {
                const Held& datagram = held.top();
                ::sendto(datagram.fd, datagram.bytes.data(), datagram.bytes.size(), 0,
                         reinterpret_cast<const sockaddr*>(&datagram.to), sizeof datagram.to);
            }
        }
    }

    void FromClients() {
        std::uint8_t buffer[MAX_DATAGRAM];
        sockaddr_in client{};
        socklen_t length = sizeof client;
        for (ssize_t count;
             (count = ::recvfrom(front, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&client), &length)) >= 0;
             length = sizeof client) {
            const auto key = KeyOf(client);
            if (!backs.contains(key)) {
                if (backs.size() >= MAX_CLIENTS) continue;
                backs[key] = OpenSocket();
                addresses[key] = client;
            }
            Hold(backs[key], server, {buffer, buffer + count});
        }
    }

    void FromServer(int fd, const sockaddr_in& client) {
        std::uint8_t buffer[MAX_DATAGRAM];
        for (ssize_t count; (count = ::recv(fd, buffer, sizeof buffer, 0)) >= 0;)
            Hold(front, client, {buffer, buffer + count});
    }

    void Hold(int fd, const sockaddr_in& to, std::vector<std::uint8_t> bytes) {
        // The draw is below 1 and never negative, so a rate of 0 loses nothing by chance and a
        // rate of 1 loses everything. A full queue counts as loss too.
        if (std::uniform_real_distribution<double>(0, 1)(random) < dropRate || held.size() >= MAX_HELD) {
            ++dropped;
            return;
        }
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, maxDelayMs)(random));
        held.push({Clock::now() + delay, fd, to, std::move(bytes)});
    }

    const sockaddr_in server;
    const double dropRate;
    const int maxDelayMs;
    std::mt19937 random;
    const int front;
    std::map<std::uint64_t, int> backs;
    std::map<std::uint64_t, sockaddr_in> addresses;
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held;
    int port = 0;
    // Atomic because the test's thread reads it while the relay's thread counts.
    std::atomic<std::size_t> dropped = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

LossyRelay::LossyRelay(int serverPort, double dropRate, int maxDelayMs, unsigned seed)
    : forwarder(std::make_unique<Forwarder>(serverPort, dropRate, maxDelayMs, seed)) {}
// Defined here, where Forwarder is complete, as unique_ptr needs that to delete it.
LossyRelay::~LossyRelay() = default;
int LossyRelay::Port() const { return forwarder->Port(); }
std::size_t LossyRelay::Dropped() const { return forwarder->Dropped(); }

}  // namespace selvik
