#pragma once

#include <filesystem>
#include <string>

namespace selvik {

/// What the machine says about itself; "unknown" or 0 where it does not. `ScreenInfo` has the screen and the GPU.
struct SystemInfo {
    static const SystemInfo& Current();
    /// From the proc, sys and etc folders under `root`.
    static SystemInfo Read(const std::filesystem::path& root);

    std::string deviceModel;
    /// Name and version.
    std::string operatingSystem;
    int memoryMegabytes = 0;
    std::string processorType;
    int processorCount = 0;
    int processorMegahertz = 0;
};

}  // namespace selvik
