/*
 * Picks the device that the program talks to, the desktop unless `Use` names another, and lets an
 * address reach its `Launch` only after a check.
 */
#include "platform/device/device.h"

#include <algorithm>
#include <cctype>

#include <strings.h>

#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/device/desktop_device.h"

namespace selvik {
namespace {

constexpr std::string_view OPENABLE_SCHEMES[] = {"http://", "https://", "mailto:", "market://", "itms-apps://"};

Device* replacement = nullptr;

bool IsOpenable(const std::string& url) {
    const auto isItsScheme = [&](std::string_view scheme) {
        return strncasecmp(url.c_str(), scheme.data(), scheme.size()) == 0;
    };
    // `iscntrl` is undefined for negative values, hence `unsigned char`.
    return std::ranges::any_of(OPENABLE_SCHEMES, isItsScheme) &&
           std::ranges::none_of(url, [](unsigned char character) { return std::iscntrl(character); });
}

}  // namespace

Device& Device::Current() { return replacement ? *replacement : Immortal<DesktopDevice>(); }

void Device::Use(Device* device) { replacement = device; }

bool Device::OpenUrl(const std::string& url) {
    if (IsOpenable(url)) return Launch(url);
    Log::Warning("Refused to open an address that is not a web, mail or store address");
    return false;
}

}  // namespace selvik
