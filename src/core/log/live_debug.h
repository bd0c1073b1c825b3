#pragma once

#include <atomic>
#include <string_view>

/// The app's error lines, stamped with the local time. Safe on any thread.
namespace selvik::LiveDebug {

/// Nothing is written while it is off.
inline std::atomic<bool> OutputLog = true;

void LogError(std::string_view text);
void LogError(std::string_view category, std::string_view text);

}  // namespace selvik::LiveDebug
