#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "support/fan.h"

namespace selvik {

/// Taps, drags, types and presses back at random, from a seed, through the whole client, and checks after every event
/// that the app still holds: no error escaped from our code to the frame loop, no loading overlay that stays up, and at
/// the end coins that add up. A failure names the seed, the event and the events before it, so that it can be
/// replayed.
///
///     Fan fan("monkey");
///     fan.Arrive();
///     EXPECT_TRUE(Monkey(fan, 7).Run(500));
class Monkey {
public:
    Monkey(Fan& fan, std::uint64_t seed);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    /// `count` events, then the end's checks.
    testing::AssertionResult Run(int count);

    /// Whether a line of the log tells of an error that escaped from a hook, a routine or a callback into the frame
    /// loop's catchers, which is a fault of ours; other error lines report what lies outside the app.
    static bool IsEscapedError(std::string_view line);

private:
    struct Journal;

    /// Picks an event, does it, and lets a few frames pass. Gives what it did.
    std::string Act();
    /// Empty while the app holds; else what is wrong.
    std::string Check();
    std::string CheckLedger();
    void NotePendingPurchases();

    std::string TapSomething();
    std::string TapTheWay();
    std::string TapAnywhere();
    std::string DragSomething();
    std::string WheelSomething();
    std::string TypeSomething();
    std::string PressBack();
    std::string Wait();
    /// Loses the window's focus for a while, as when the phone is put away.
    std::string GoAway();
    std::string LookAround();
    std::string Turn();

    std::size_t Below(std::size_t count) { return random() % count; }
    float Between(float low, float high);
    Vec2 AnyPoint();

    Fan& fan;
    std::uint64_t seed;
    std::mt19937_64 random;
    std::unique_ptr<Journal> journal;
    std::deque<std::string> lastEvents;

    /// Since when the overlay has been up without a break, in the clock's time; negative while it is down.
    double loadingSince = -1;
    double blankSince = -1;
    /// Every purchase that the store charged for.
    std::set<std::string> chargedTransactions;
    std::set<std::string> receiptsBefore;
};

}  // namespace selvik
