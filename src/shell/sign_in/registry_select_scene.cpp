#include "shell/sign_in/registry_select_scene.h"

#include "core/scenes/scene_manager.h"
#include "core/util/screen_util.h"
#include "shell/sign_in/login_scene.h"
#include "shell/sign_in/mail_application_scenes.h"

namespace selvik {

Routine RegistrySelectSceneController::Initialize(IParam param) {
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
    co_await UserBaseSceneController::Initialize(param);
    canvas->SetActive(true);
    registryButton->Clicks().Subscribe(onClickRegistryButton).AddTo(*this);
    loginButton->Clicks().Subscribe(onClickLoginButton).AddTo(*this);
}

void RegistrySelectSceneController::onClickRegistryButton() {
    SelvikSceneManager::Instance().ChangeScene<AccountCreateSceneController>();
}

void RegistrySelectSceneController::onClickLoginButton() {
    SelvikSceneManager::Instance().ChangeScene<UserLoginSceneController>();
}

}  // namespace selvik
