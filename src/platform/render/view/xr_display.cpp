/*
 * Gives access to one shared display; loading a named device leaves isEnabled as it was.
 */
#include "platform/render/view/xr_display.h"

#include "platform/base/immortal.h"

namespace selvik {

XrDisplay& XrDisplay::Current() { return Immortal<XrDisplay>(); }

void XrDisplay::LoadDevice(std::string name) {
    device = std::move(name);
    if (device.empty()) isEnabled = false;
}

}  // namespace selvik
