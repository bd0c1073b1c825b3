#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/clock.h"

namespace selvik {

/// Reads "2030-01-02T03:04:05.678+09:00" within the years 1 to 9999. The fraction, the seconds or the whole time of
/// day may be left out; so may the zone, which is then UTC.
std::optional<DateTime> ParseIso8601(std::string_view text);

/// "2030-01-02T03:04:05Z", with a fraction when there is one.
std::string FormatIso8601(DateTime time);

/// Writes the time as seen `offset` east of UTC. The pattern's fields are yyyy, MM, dd, HH, mm, ss, one f for each
/// digit of the fraction, zzz for "+09:00", and K for the same but "Z" in UTC. Everything else stands for itself.
std::string FormatDateTime(DateTime time, std::string_view pattern, std::chrono::minutes offset = {});

}  // namespace selvik
