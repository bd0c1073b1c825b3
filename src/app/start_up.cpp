#include "app/start_up.h"

#include "core/registry.h"
#include "platform/device/preferences.h"
#include "platform/registry.h"
#include "platform/render/window.h"
#include "platform/scene/scenes.h"
#include "service/registry.h"

namespace selvik {
namespace {

constexpr const char* FIRST_SCENE = "Splash";

void RegisterLayers() {
    RegisterPlatform();
    RegisterCore();
    RegisterService();
}

}  // namespace

void StartUp() {
    RegisterLayers();
    // Now, so that a file that cannot be reached stops the start, and not some later screen.
    Preferences::Load();
    if (!Window::IsOpen()) Window::Open("Selvik");
    Scenes::LoadNow(FIRST_SCENE, Scenes::Mode::Alone);
}

}  // namespace selvik
