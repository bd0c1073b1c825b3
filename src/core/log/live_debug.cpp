/*
 * Puts the local time, and a category if given, before an error text and passes it to the log,
 * unless `OutputLog` is off.
 */
#include "core/log/live_debug.h"

#include <ctime>

#include <fmt/format.h>

#include "platform/base/clock.h"
#include "platform/base/log.h"

namespace selvik {
namespace {

std::string LocalTimeOfDay() {
    const std::time_t now = std::chrono::floor<std::chrono::seconds>(Clock::UtcNow()).time_since_epoch().count();
    std::tm local{};
    // Fills the caller's own struct; `localtime` would share one between threads.
    localtime_r(&now, &local);
    return fmt::format("{:02}:{:02}:{:02}", local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

void LiveDebug::LogError(std::string_view text) {
    if (OutputLog) Log::Error(fmt::format("{} {}", LocalTimeOfDay(), text));
}

void LiveDebug::LogError(std::string_view category, std::string_view text) {
    if (OutputLog) Log::Error(fmt::format("#{}# {} {}", category, LocalTimeOfDay(), text));
}

}  // namespace selvik
