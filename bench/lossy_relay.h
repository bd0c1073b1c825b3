#pragma once

#include <atomic>
#include <thread>

namespace selvik::bench {

/// Carries UDP datagrams on loopback between one client and a server, losing some of them each way and holding each
/// of the others back a random moment, as a phone's link does. The losses and delays follow a fixed seed.
class LossyRelay {
public:
    struct Link {
        double loss = 0.1;
        /// Each datagram is held back from 0 to this many seconds, so that some overtake others.
        double jitter = 0.02;
        unsigned seed = 1;
    };

    LossyRelay(int serverPort, Link link);
    ~LossyRelay();
    LossyRelay(const LossyRelay&) = delete;
    LossyRelay& operator=(const LossyRelay&) = delete;

    /// Where the client sends.
    int Port() const { return port; }

private:
    void Run();

    Link link;
    /// Faces the client, and the server.
    int outside = -1, inside = -1;
    int port = 0;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

}  // namespace selvik::bench
