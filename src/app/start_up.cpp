#include "app/start_up.h"

#include "app/registry.h"
#include "platform/device/preferences.h"
#include "platform/render/window.h"
#include "platform/scene/scenes.h"

namespace selvik {
namespace {

constexpr const char* FIRST_SCENE = "Splash";

}  // namespace

void StartUp() {
    RegisterLayers();
    // Now, so that a file that cannot be reached stops the start, and not some later screen.
    Preferences::Load();
    if (!Window::IsOpen()) Window::Open("Selvik");
    Scenes::LoadNow(FIRST_SCENE, Scenes::Mode::Alone);
}

}  // namespace selvik
