#include "platform/registry.h"

#include "platform/device/preferences.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterPlatform() { Preferences::SaveOnPauseAndQuit(); }

}  // namespace selvik
