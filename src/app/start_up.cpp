#include "app/start_up.h"

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/sound/sound_manager.h"
#include "platform/device/preferences.h"
#include "platform/render/window.h"
#include "platform/scene/scenes.h"

namespace selvik {
namespace {

constexpr const char* FIRST_SCENE = "Splash";

void StartManagers() {
    ApplicationInitializer::Initialize();
    for (const char* path :
         {"Popup/PopupDirector", "Loading/LoadingDirector", "Prefabs/RuntimeInitializeOnLoad/SoundManager"})
        ApplicationInitializer::InstantiateObject(path);
    SoundManager::Instance().Initialize("EmbeddedSound/SoundData");
    ApplicationInitializer::isInitialized = true;
}

}  // namespace

void StartUp() {
    RegisterLayers();
    // Now, so that a file that cannot be reached stops the start, and not some later screen.
    Preferences::Load();
    if (!Window::IsOpen()) Window::Open("Selvik");
    Scenes::LoadNow(FIRST_SCENE, Scenes::Mode::Alone);
    StartManagers();
}

}  // namespace selvik
