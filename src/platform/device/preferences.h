#pragma once

#include <string>
#include <string_view>

namespace selvik {

/// Small values that outlive a run, stored obscured in the data folder. Reads and writes touch memory only.
/// Safe on any thread.
namespace Preferences {

// A key that is missing, or that holds another type, gives the fallback.
std::string GetString(std::string_view key, std::string_view fallback = "");
int GetInt(std::string_view key, int fallback = 0);
bool GetBool(std::string_view key, bool fallback = false);
bool Has(std::string_view key);

void SetString(std::string_view key, std::string_view value);
void SetInt(std::string_view key, int value);
void SetBool(std::string_view key, bool value);
void Delete(std::string_view key);
/// Also saves.
void DeleteAll();

/// Writes every change in one step: after a crash the file has all of them or none. When that fails it logs why and
/// gives false, and the changes wait for the next save.
bool Save();

/// Forgets unsaved changes and reads the file, as a new run does; the first use does so unasked. A damaged file is set
/// aside. Throws `std::runtime_error` when the file cannot be reached.
void Load();

/// Main thread only.
void SaveOnPauseAndQuit();

}  // namespace Preferences
}  // namespace selvik
