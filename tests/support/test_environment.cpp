/*
 * Points the display, sound, bus and data settings at dummy drivers and a temporary home,
 * replacing values already set; programs started later inherit them.
 */
#include "support/test_environment.h"

#include <cstdlib>

#include "platform/device/data_folder.h"

namespace selvik {

TestEnvironment::TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    DataFolder::Set(home / "data");
}

}  // namespace selvik
