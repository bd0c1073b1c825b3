#pragma once

#include <filesystem>
#include <map>
#include <string>

// The values lie in preferences.db, each sealed with the key in preferences.key. That keeps them from a glance, a
// search or a stray copy of the database, though not from someone who can read both files.

namespace selvik {

using PreferenceValues = std::map<std::string, std::string, std::less<>>;

// Both set a damaged database aside and go on with an empty one. Other failures throw `std::runtime_error`.
PreferenceValues ReadPreferenceFile(const std::filesystem::path& folder);
void WritePreferenceFile(const std::filesystem::path& folder, const PreferenceValues& values);

}  // namespace selvik
