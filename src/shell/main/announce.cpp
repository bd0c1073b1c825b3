/*
 * Decides on the badge by comparing the publish time, held in memory, with the last read time,
 * kept in the preferences.
 */
#include "shell/main/announce.h"

#include "core/time/server_time.h"
#include "platform/base/iso8601.h"
#include "platform/device/preferences.h"

namespace selvik {
namespace {

constexpr char ANNOUNCE_READ_TIME[] = "announce_read_time";

DateTime publishTime = DateTime::min();

}  // namespace

void Announce::SetPublishTime(std::optional<DateTime> time) { publishTime = time.value_or(publishTime); }

void Announce::SaveAnnounceReadTime() { Preferences::SetString(ANNOUNCE_READ_TIME, FormatIso8601(ServerTime::Now())); }

bool Announce::IsEnableBadge() {
    // A stored time that does not parse counts as the earliest possible one.
    return ParseIso8601(Preferences::GetString(ANNOUNCE_READ_TIME)).value_or(DateTime::min()) < publishTime;
}

}  // namespace selvik
