#pragma once

#include <filesystem>
#include <optional>

namespace selvik {

struct Flags {
    /// Nothing when it has printed the help. Throws `SettingError`.
    static std::optional<Flags> Parse(int argc, const char* const* argv);

    std::filesystem::path settingsFile;
    std::filesystem::path dataFolder;
    bool verbose = false;
};

}  // namespace selvik
