#pragma once

#include "platform/device/device.h"

namespace selvik {

/// A Linux desktop in the part of the phone.
class DesktopDevice : public Device {
public:
    std::int64_t FreeMegabytes() override;
    bool IsNetworkReachable() override;
    /// Rumbles the game controllers, a desktop's only motors.
    void Vibrate() override;
    /// A desktop has no prompt, so the setting `allowMicrophone` is the user's answer.
    bool HasMicrophonePermission() override;
    void RequestMicrophonePermission() override;
    void Show(Notification notification) override;

private:
    bool Launch(const std::string& url) override;
};

}  // namespace selvik
