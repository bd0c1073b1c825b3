#include "shell/start/mobile_application_initializer.h"

#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/scenes/scene_manager.h"
#include "core/sound/sound_manager.h"
#include "live/room/live_main.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/roles/role_manager.h"
#include "service/gateway/api_common.h"
#include "service/status/server_status_checker.h"
#include "shell/start/mobile_scene_changer.h"

namespace selvik {
namespace {

constexpr const char* MANAGERS[] = {
    "Prefabs/RuntimeInitializeOnLoad/GCPStorage",
    "Popup/PopupDirector",
    "Loading/LoadingDirector",
    "Prefabs/LocalNotificationManager",
    "Prefabs/PushNotificationManager",
    "Prefabs/RuntimeInitializeOnLoad/SoundManager",
};

/// The event scene is the same on every device; the phone's own part of it comes in beside it.
void AddInGameMobileScene() {
    using LiveMainSceneDefine::Name::InGameMobile;
    if (Scenes::Find(CoreSceneDefine::Name::InGameCommon) && !Scenes::Find(InGameMobile))
        SelvikSceneManager::Instance().AddSceneAsync(InGameMobile);
}

}  // namespace

void MobileApplicationInitializer::Initialize() {
    if (ApplicationInitializer::isInitialized) return;
    ApplicationInitializer::Initialize();
    // The roles are known from here on; the event's layer has entered its initializers by now.
    ApplicationInitializer::InstantiateObject("Prefabs/RuntimeInitializeOnLoad/RoleManager")
        .GetComponent<RoleManager>()
        ->Initialize();
    AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
    Input::SetMultiTouch(false);
    for (const char* path : MANAGERS) ApplicationInitializer::InstantiateObject(path);
    SoundManager::Instance().Initialize("EmbeddedSound/SoundData");
    APICommon::Setup();
    ServerStatusChecker::Instance().Initialize();
    // It has to exist before the layers below look for it.
    MobileSceneChanger::Instance();
    SelvikSceneManager::Instance().RegisterHookOfInitialize(AddInGameMobileScene);
    ApplicationInitializer::isInitialized = true;
}

}  // namespace selvik
