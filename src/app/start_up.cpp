#include "app/start_up.h"

#include "app/registry.h"
#include "platform/device/preferences.h"
#include "platform/render/window.h"
#include "platform/scene/scenes.h"
#include "shell/start/mobile_application_initializer.h"
#include "shell/start/scene_names.h"

namespace selvik {

void StartUp() {
    RegisterLayers();
    // Now, so that a file that cannot be reached stops the start, and not some later screen.
    Preferences::Load();
    if (!Window::IsOpen()) Window::Open("Selvik");
    Scenes::LoadNow(MobileSceneDefine::Name::Splash, Scenes::Mode::Alone);
    MobileApplicationInitializer::Initialize();
}

}  // namespace selvik
