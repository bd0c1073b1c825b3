/*
 * Pairs the last time set with a reading of a running clock, and derives the present from how far
 * that clock has advanced since. Both values sit in one shared record and change under its mutex,
 * so a reader never combines a new time with an old reading.
 */
#include "core/time/server_time.h"

#include <ctime>
#include <mutex>

#include "platform/base/immortal.h"

namespace selvik {
namespace {

struct LastKnown {
    std::mutex mutex;
    DateTime serverTime = Clock::UtcNow();
    double setAt = Clock::RealTime();
};

}  // namespace

void ServerTime::SetTime(DateTime value) {
    auto& known = Immortal<LastKnown>();
    const std::scoped_lock lock(known.mutex);
    known.serverTime = value;
    known.setAt = Clock::RealTime();
}

DateTime ServerTime::Now() {
    using namespace std::chrono;
    auto& known = Immortal<LastKnown>();
    const std::scoped_lock lock(known.mutex);
    // Rounded first, or a hair under a whole millisecond would lose it.
    const auto elapsed = round<microseconds>(duration<double>(Clock::RealTime() - known.setAt));
    // A time set at reading 10.0 and asked for at 11.2345 has 1234 ms added.
    return known.serverTime + floor<milliseconds>(elapsed);
}

std::string DateTimeExtension::LocalHourAndMinute(DateTime time) {
    const auto seconds = std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[16];
    return {text, std::strftime(text, sizeof text, "%H:%M", &local)};
}

}  // namespace selvik
