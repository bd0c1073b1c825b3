#pragma once

#include <filesystem>

namespace selvik {

/// Where the app keeps what outlives a run. Every test starts with an empty one of its own.
namespace DataFolder {

/// Makes a missing folder, for the user alone. Call it before anything runs. Throws `std::system_error`.
void Set(const std::filesystem::path& folder);
/// Absolute. Safe on any thread.
const std::filesystem::path& Path();

}  // namespace DataFolder
}  // namespace selvik
