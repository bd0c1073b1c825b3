#pragma once

#include <string>

#include "platform/base/clock.h"

namespace selvik {

/// The service's clock, which a change to the device's clock does not move. Safe on any thread.
namespace ServerTime {

void SetTime(DateTime value);
/// The last time set plus the whole milliseconds since; the device's time until one is set.
DateTime Now();

}  // namespace ServerTime

namespace DateTimeExtension {

/// Both ends are included.
constexpr bool IsBetween(DateTime value, DateTime from, DateTime to) { return from <= value && value <= to; }

/// "HH:mm" in the device's local time, as the waiting boards show a start.
std::string LocalHourAndMinute(DateTime time);

}  // namespace DateTimeExtension
}  // namespace selvik
