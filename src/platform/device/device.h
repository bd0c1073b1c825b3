#pragma once

#include <cstdint>
#include <string>

namespace selvik {

struct Notification {
    /// Both are shown as they stand, never as markup.
    std::string title;
    std::string body;

    bool operator==(const Notification&) const = default;
};

/// What the app asks of the phone that it runs on. A desktop plays that part, and in tests a `FakeDevice`.
/// Main thread only.
class Device {
public:
    virtual ~Device() = default;

    static Device& Current();
    /// Puts `device` in the desktop's place; none undoes that.
    static void Use(Device* device);

    /// Hands a web, mail or store address to the user's own app for it, without waiting. Logs why and gives false
    /// for any other address, or when there is nothing to open it with.
    bool OpenUrl(const std::string& url);

    /// Whole megabytes, on the storage that holds the data folder.
    virtual std::int64_t FreeMegabytes() = 0;
    /// Whether there is a network to try. It says nothing about who answers there.
    virtual bool IsNetworkReachable() = 0;

    /// One short buzz, if the device can.
    virtual void Vibrate() = 0;

    virtual bool HasMicrophonePermission() = 0;
    /// Returns at once; the answer shows in `HasMicrophonePermission`.
    virtual void RequestMicrophonePermission() = 0;

    /// Returns at once. `LocalNotifications` shows one later.
    virtual void Show(Notification notification) = 0;

private:
    virtual bool Launch(const std::string& url) = 0;
};

}  // namespace selvik
