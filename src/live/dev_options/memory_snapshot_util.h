#pragma once

#include <filesystem>

/// A look at what the app holds: every loaded object with the engine's measure of its memory, as a file.
namespace selvik::MemorySnapshotUtil {

constexpr char FOLDER[] = "Profiler";

/// Writes Profiler/MemoryDump_yyyyMMddHHmmss.csv (local time) in the data folder, one line "name, bytes" for each
/// name in name order, the first object of a name standing for all of it; nameless objects are left out. A dump in
/// the same second replaces the earlier one. Gives the file's path.
std::filesystem::path Take();

}  // namespace selvik::MemorySnapshotUtil
