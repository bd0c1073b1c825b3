#pragma once

#include <optional>

#include "platform/base/clock.h"

namespace selvik {

/// Whether there is an announcement that the user has not looked at.
namespace Announce {

/// Of the newest announcement. None leaves it as it is.
void SetPublishTime(std::optional<DateTime> time);
void SaveAnnounceReadTime();
bool IsEnableBadge();

}  // namespace Announce

}  // namespace selvik
