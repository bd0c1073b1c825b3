#include "platform/device/desktop_device.h"

#include <cstring>
#include <mutex>
#include <thread>

#include <SDL.h>
#include <fmt/format.h>
#include <ifaddrs.h>
#include <libnotify/notify.h>
#include <net/if.h>
#include <unistd.h>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/device/data_folder.h"
#include "platform/device/settings.h"

namespace selvik {
namespace {

constexpr int VIBRATION_MILLISECONDS = 400;

bool IsOnThisMachine(const std::string& url) {
    g_autofree char* host = nullptr;
    g_uri_split_network(url.c_str(), G_URI_FLAGS_NONE, nullptr, &host, nullptr, nullptr);
    if (!host) return false;
    const std::string_view name = host;
    return name == "localhost" || name == "::1" || (g_hostname_is_ip_address(host) && name.starts_with("127."));
}

bool HasNetworkInterface() {
    ifaddrs* interfaces = nullptr;
    // Where we may not look, a request will find out.
    if (getifaddrs(&interfaces) != 0) return true;
    bool found = false;
    for (const auto* entry = interfaces; entry; entry = entry->ifa_next) {
        const int family = entry->ifa_addr ? entry->ifa_addr->sa_family : AF_UNSPEC;
        found |= (family == AF_INET || family == AF_INET6) &&
                 (entry->ifa_flags & (IFF_RUNNING | IFF_LOOPBACK)) == IFF_RUNNING;
    }
    freeifaddrs(interfaces);
    return found;
}

struct NotificationService {
    /// Waits for the desktop's answer, which can take many seconds.
    void Send(const Notification& notification) {
        const std::scoped_lock lock(mutex);
        notify_init("Selvik");
        g_autofree char* title = g_utf8_make_valid(notification.title.data(), std::ssize(notification.title));
        g_autofree char* body = g_utf8_make_valid(notification.body.data(), std::ssize(notification.body));
        // The desktop reads the body as markup, and the title as plain text.
        g_autofree char* escapedBody = g_markup_escape_text(body, -1);
        auto* shown = notify_notification_new(title, escapedBody, "appointment-soon");
        g_autoptr(GError) error = nullptr;
        if (!notify_notification_show(shown, &error))
            Log::Warning(fmt::format("The desktop did not take a notification: {}", error ? error->message : ""));
        g_object_unref(shown);
    }

    std::mutex mutex;
};

}  // namespace

std::int64_t DesktopDevice::FreeMegabytes() {
    return static_cast<std::int64_t>(space(DataFolder::Path()).available >> 20);
}

bool DesktopDevice::IsNetworkReachable() {
    return IsOnThisMachine(Settings::Current().apiBaseUrl) || HasNetworkInterface();
}

void DesktopDevice::Vibrate() {
    if (!SDL_WasInit(SDL_INIT_JOYSTICK) && SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    // They stay open, since closing one would cut its rumble short.
    for (int index = 0; index < SDL_NumJoysticks(); ++index)
        SDL_JoystickRumble(SDL_JoystickOpen(index), UINT16_MAX, UINT16_MAX, VIBRATION_MILLISECONDS);
}

bool DesktopDevice::HasMicrophonePermission() { return Settings::Current().allowMicrophone; }

void DesktopDevice::RequestMicrophonePermission() {
    if (!HasMicrophonePermission()) Log::Warning("The microphone is not allowed; set allowMicrophone to true");
}

void DesktopDevice::Show(Notification notification) {
    std::thread(&NotificationService::Send, &Immortal<NotificationService>(), std::move(notification)).detach();
}

bool DesktopDevice::Launch(const std::string& url) {
    // A desktop has no store app, and whatever claims these schemes here is no store.
    for (const char* store : {"market:", "itms-apps:"}) {
        if (g_ascii_strncasecmp(url.c_str(), store, std::strlen(store)) != 0) continue;
        Log::Warning("A store's address has nothing to open it on a desktop");
        return false;
    }
    const char* arguments[] = {Settings::Current().urlOpener.c_str(), url.c_str(), nullptr};
    // GLib starts it as a grandchild, which we need not reap, and with none of our files or sockets.
    // In a session of its own, the browser survives a Ctrl+C that was meant for us.
    const auto leaveSession = [](void*) { setsid(); };
    g_autoptr(GError) error = nullptr;
    if (g_spawn_async(nullptr, const_cast<char**>(arguments), nullptr, G_SPAWN_SEARCH_PATH, leaveSession, nullptr,
                      nullptr, &error))
        return true;
    Log::Error(fmt::format("{}; install it, or name another program in the setting urlOpener", error->message));
    return false;
}

}  // namespace selvik
