/*
 * Leads from the first screen to sign-up, to login or to a welcome live. The first two only change
 * the scene. The third runs a check off the main thread, comes back to it for the popups, and
 * offers the first record it finds.
 */
#include "shell/sign_in/registry_select_scene.h"

#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/util/screen_util.h"
#include "platform/base/log.h"
#include "shell/sign_in/login_scene.h"
#include "shell/sign_in/mail_application_scenes.h"
#include "shell/welcome/enter_welcome_live_popup.h"

namespace selvik {

Routine RegistrySelectSceneController::Initialize(IParam param) {
    // The orientation is requested before the base initialization is awaited, and the canvas is
    // shown only after both, so the layout is not seen sideways.
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
    co_await UserBaseSceneController::Initialize(param);
    canvas->SetActive(true);
    registryButton->Clicks().Subscribe(onClickRegistryButton).AddTo(*this);
    loginButton->Clicks().Subscribe(onClickLoginButton).AddTo(*this);
    welcomeLiveButton->Clicks().Subscribe([this] { onClickWelcomeLiveButton(); }).AddTo(*this);
}

void RegistrySelectSceneController::onClickRegistryButton() {
    SelvikSceneManager::Instance().ChangeScene<AccountCreateSceneController>();
}

void RegistrySelectSceneController::onClickLoginButton() {
    SelvikSceneManager::Instance().ChangeScene<UserLoginSceneController>();
}

void RegistrySelectSceneController::onClickWelcomeLiveButton() {
    // A check that cannot even be made fails as one that found nothing: either way there is no list to offer.
    WhileLoading(directWelcomeliveUseCase.Execute({}).SubscribeOnWorker().ObserveOnMain())
        .Subscribe(OnWelcomeLiveState,
                   [](std::exception_ptr error) {
                       Log::Error("The welcome lives could not be checked: " + ErrorText(error));
                       OnWelcomeLiveState(LaunchState::AssetDownloadError);
                   })
        .AddTo(*this);
}

// Both the normal result and the error handler end here, so a failed check and an unfinished
// download show the same message.
void RegistrySelectSceneController::OnWelcomeLiveState(LaunchState state) {
    if (state != LaunchState::AssetDownloaded) {
        PopupDirector::Instance().CreatePopup({.Body = "通信エラーが発生しました", .ButtonLabel1 = "OK"});
        return;
    }
    const auto& lives = WelcomeLiveOutgame::Records();
    // With no records nothing opens, and the return keeps front() from being called on an empty
    // list.
    if (lives.empty()) return;
    // Only the first record is offered, however many there are.
    const auto& first = *lives.front();
    PopupDirector::Instance().CreatePopup<EnterWelcomeLivePopupPresenter>(
        EnterWelcomeLivePopupPresenter::Param{first.id, first.ip, true});
}

}  // namespace selvik
