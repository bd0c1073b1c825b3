#pragma once

#include <string>

namespace selvik {

/// The headset: while it is on, the window shows two eye images side by side.
struct XrDisplay {
    static constexpr float EYE_DISTANCE = 0.064f;

    static XrDisplay& Current();

    bool IsStereo() const { return isEnabled && !device.empty(); }
    /// Loading none, by the empty name, also disables the display.
    void LoadDevice(std::string name);

    std::string device;
    bool isEnabled = false;
    /// The size at which an eye's image is drawn, relative to its half of the window.
    float eyeTextureScale = 1;
};

}  // namespace selvik
