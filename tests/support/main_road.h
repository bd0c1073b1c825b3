#pragma once

#include "support/fan.h"

namespace selvik {

/// The road that a new fan takes, by taps: a cold start, the login, a ticket bought with coins, the live entered and a
/// gift sent in it. Each leg waits a bounded time for what it leads to. Where the app offers to try again it does so
/// once; where it stops the road with a message, the road stops there too, so that a failing service shows what the
/// fan would be left with.
class MainRoad {
public:
    /// The live that the road buys its ticket for, and enters.
    static constexpr char LIVE[] = "CORVI アンコールナイト";
    static constexpr int LIVE_PRICE = 800;

    /// Readies the server before the start: the live goes without a send-off, whose microphone check is a road of its
    /// own.
    explicit MainRoad(Fan& fan);

    /// From the start to the sent gift. True when it got there; else `StoppedAt` says where it ended.
    bool Run();
    const std::string& StoppedAt() const { return stoppedAt; }
    /// The message with which the app stopped the road; empty when a leg ran out of time instead.
    const std::string& Message() const { return message; }

    /// A popup of the app's that says something went wrong, as it reads.
    std::optional<std::string> ErrorShown() const;

private:
    /// Steps until `arrived`, or until the app stops the road. Taps a retry that the app offers, once for the road.
    bool Reach(const char* leg, const std::function<bool()>& arrived, double seconds = 10);
    /// Taps `element` once it can, and waits for `arrived`.
    bool TapAndReach(const char* leg, std::string_view element, const std::function<bool()>& arrived,
                     double seconds = 10);
    bool Stop(const char* leg, std::string shown = "");
    bool TapTicketRow();

    Fan& fan;
    std::string stoppedAt, message;
    bool retried = false;
};

}  // namespace selvik
