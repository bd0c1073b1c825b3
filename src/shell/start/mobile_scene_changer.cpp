#include "shell/start/mobile_scene_changer.h"

#include "core/scenes/scene_manager.h"
#include "realtime/connection/real_time_server_connector.h"
#include "shell/launch/splash_scene.h"
#include "shell/main/user_main_scene.h"
#include "shell/sign_in/registry_select_scene.h"

namespace selvik {

void MobileSceneChanger::GoToUserMainScene(bool clearOnLoad) {
    // The event's error dialog listens there; on the way home nothing may show it any more.
    if (auto* connector = RealTimeServerConnector::Instance()) connector->ClearErrorCallback();
    SelvikSceneManager::Instance().ChangeScene<UserMainSceneController>({}, clearOnLoad);
}

void MobileSceneChanger::GoToRegistrySelectScene(bool clearOnLoad) {
    SelvikSceneManager::Instance().ChangeScene<RegistrySelectSceneController>({}, clearOnLoad);
}

void MobileSceneChanger::GoToSplashScene() { SelvikSceneManager::Instance().ChangeScene<SplashSceneController>(); }

}  // namespace selvik
