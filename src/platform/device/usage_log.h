#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

/// Where usage events go: one line of JSON each, with "time", "user_id", "event" and "parameters". Main thread only.
namespace selvik::UsageLog {

struct Parameter {
    std::string_view name;
    std::variant<std::int64_t, double, std::string> value;
};

/// A file that has reached this size takes the place of the one before, so that at most two exist.
constexpr std::uintmax_t MAX_FILE_BYTES = 4 << 20;

/// In the data folder.
std::filesystem::path File();

/// For the events from now on; empty for none.
void SetUserId(std::string userId);
/// Never fails, and never waits for the disk, which a thread of its own writes: an event that cannot be written is
/// lost.
void Record(std::string_view event, std::initializer_list<Parameter> parameters = {});
/// Waits until what was recorded so far is in the file. At shutdown, and for tests.
void Flush();

}  // namespace selvik::UsageLog
