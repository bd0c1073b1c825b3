#pragma once

#include <memory>

namespace selvik {

/// Stands between room clients and a UDP server on loopback, and forwards datagrams both ways, losing a share of them
/// and holding the rest back by a random delay, so that a reliable transport has to resend and reorder. Each client
/// address gets a socket of its own towards the server. It has a thread of its own, and holds at most a bounded number
/// of datagrams and clients.
class LossyRelay {
public:
    /// `dropRate` from 0 to 1; delays from 0 to `maxDelayMs`. The same seed loses the same datagrams.
    LossyRelay(int serverPort, double dropRate, int maxDelayMs, unsigned seed = 1);
    ~LossyRelay();

    /// Where clients send to.
    int Port() const;
    /// Lost so far, both ways.
    std::size_t Dropped() const;

private:
    class Forwarder;
    std::unique_ptr<Forwarder> forwarder;
};

}  // namespace selvik
