/*
 * Writes the names and sizes of the loaded objects to a time-stamped CSV file and returns its
 * path. Unnamed objects are left out and each name gets one row, so where names repeat the sizes
 * do not add up to the whole.
 */
#include "live/dev_options/memory_snapshot_util.h"

#include <ctime>
#include <map>

#include <fmt/format.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/device/data_folder.h"
#include "platform/scene/loaded_objects.h"

namespace selvik {
namespace {

std::string LocalStamp() {
    const std::time_t now = std::chrono::floor<std::chrono::seconds>(Clock::UtcNow()).time_since_epoch().count();
    std::tm local{};
    localtime_r(&now, &local);
    // The month counts from 0 and the year from 1900, so a month of 2 prints as 03 and a year of
    // 131 as 2031. The zero padding makes file names sort by time.
    return fmt::format("{:04}{:02}{:02}{:02}{:02}{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

}  // namespace

std::filesystem::path MemorySnapshotUtil::Take() {
    // By name, in order; `emplace` keeps the first object of each name.
    std::map<std::string, std::int64_t> byName;
    for (auto& object : AllLoadedObjects())
        if (!object.name.empty()) byName.emplace(std::move(object.name), object.bytes);

    std::string lines;
    for (const auto& [name, bytes] : byName) lines += fmt::format("{}, {}\n", name, bytes);

    const auto folder = DataFolder::Path() / FOLDER;
    std::filesystem::create_directories(folder);
    const auto file = folder / fmt::format("MemoryDump_{}.csv", LocalStamp());
    WriteFileAtomically(file, lines);
    return file;
}

}  // namespace selvik
