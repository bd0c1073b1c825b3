#pragma once

#include <string>

namespace selvik {

/// The monitor and the GPU behind the window; empty or 0 for what is not known, as without a window.
struct ScreenInfo {
    /// Main thread only.
    static ScreenInfo Current();

    float dotsPerInch = 0;
    int refreshRate = 0;
    std::string gpuName;
    std::string gpuVersion;
};

}  // namespace selvik
