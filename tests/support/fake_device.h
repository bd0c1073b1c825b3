#pragma once

#include <vector>

#include "platform/device/device.h"

namespace selvik {

/// A phone that answers as the test says and notes what it is asked. Every test starts on one.
class FakeDevice : public Device {
public:
    FakeDevice() { Use(this); }
    ~FakeDevice() override { Use(nullptr); }

    static FakeDevice& Current() { return dynamic_cast<FakeDevice&>(Device::Current()); }

    std::int64_t freeMegabytes = 10'000;
    bool isNetworkReachable = true;
    bool hasMicrophonePermission = false;
    /// What the user will answer.
    bool grantsMicrophone = true;

    std::vector<std::string> openedUrls;
    std::vector<Notification> notifications;
    int vibrations = 0;
    int microphoneRequests = 0;

private:
    std::int64_t FreeMegabytes() override { return freeMegabytes; }
    bool IsNetworkReachable() override { return isNetworkReachable; }
    void Vibrate() override { ++vibrations; }
    bool HasMicrophonePermission() override { return hasMicrophonePermission; }
    void RequestMicrophonePermission() override {
        ++microphoneRequests;
        hasMicrophonePermission = grantsMicrophone;
    }
    void Show(Notification notification) override { notifications.push_back(std::move(notification)); }
    bool Launch(const std::string& url) override {
        openedUrls.push_back(url);
        return true;
    }
};

}  // namespace selvik
