#include "shell/start/mobile_scene_changer.h"

#include "core/scenes/scene_manager.h"
#include "shell/launch/splash_scene.h"
#include "shell/main/user_main_scene.h"
#include "shell/sign_in/registry_select_scene.h"

namespace selvik {

void MobileSceneChanger::GoToUserMainScene(bool clearOnLoad) {
    SelvikSceneManager::Instance().ChangeScene<UserMainSceneController>({}, clearOnLoad);
}

void MobileSceneChanger::GoToRegistrySelectScene(bool clearOnLoad) {
    SelvikSceneManager::Instance().ChangeScene<RegistrySelectSceneController>({}, clearOnLoad);
}

void MobileSceneChanger::GoToSplashScene() { SelvikSceneManager::Instance().ChangeScene<SplashSceneController>(); }

}  // namespace selvik
