/*
 * Checks that LiveDebug stamps lines with the local time, puts a channel in front when one is
 * given, and writes nothing while OutputLog is false.
 */
#include "core/log/live_debug.h"

#include <ctime>

#include <gmock/gmock.h>

#include "platform/base/clock.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using namespace std::chrono;

TEST(LiveDebug, StampsLinesWithTheLocalTimeWhileItIsOn) {
    // POSIX counts zone offsets westward, so "JST-9" lies nine hours ahead of UTC, and 00:04:05
    // UTC is printed as 09:04:05.
    setenv("TZ", "JST-9", 1);
    tzset();
    Clock::TakeOver(sys_days(2030y / 1 / 1) + 4min + 5s);
    const LogCapture log;
    LiveDebug::LogError("plain {}");
    LiveDebug::LogError("room", "lost");
    LiveDebug::OutputLog = false;
    LiveDebug::LogError("hidden");
    LiveDebug::LogError("room", "hidden");
    EXPECT_THAT(log.Lines(), testing::ElementsAre("09:04:05 plain {}", "#room# 09:04:05 lost"));
}

}  // namespace
}  // namespace selvik
