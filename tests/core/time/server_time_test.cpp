/*
 * Moves a clock by hand to check that the server time runs on from the last time set, and reads it
 * while another thread sets it.
 */
#include "core/time/server_time.h"

#include <thread>

#include <gtest/gtest.h>

namespace selvik {
namespace {

using namespace std::chrono;

constexpr DateTime NOON = sys_days(2030y / 1 / 1) + 12h;

TEST(ServerTime, RunsOnFromTheLastTimeSetInWholeMilliseconds) {
    Clock::TakeOver(NOON - 5h);
    EXPECT_EQ(ServerTime::Now(), NOON - 5h);
    Clock::Advance(7.1);
    ServerTime::SetTime(NOON);
    Clock::Advance(1.5);
    EXPECT_EQ(ServerTime::Now(), NOON + 1500ms);
    // 0.0009 seconds is less than a whole millisecond, so the reading stays at 1500 ms.
    Clock::Advance(0.0009);
    EXPECT_EQ(ServerTime::Now(), NOON + 1500ms);
}

TEST(ServerTime, IsReadWhileAnotherThreadSetsIt) {
    Clock::TakeOver(NOON);
    const std::jthread setter([] {
        for (int i = 0; i < 1000; ++i) ServerTime::SetTime(NOON + seconds(i % 2));
    });
    for (int i = 0; i < 1000; ++i) ASSERT_TRUE(DateTimeExtension::IsBetween(ServerTime::Now(), NOON, NOON + 1s));
}

}  // namespace
}  // namespace selvik
