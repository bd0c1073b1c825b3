/*
 * Starts the launch check from the splash scene and turns its outcome into the next scene or a
 * dialog. The scene object forwards its start to the presenter, which subscribes to the check and
 * calls back into the scene to move on. Failures come by two ways: exceptions go to the error
 * handler, while a failed download arrives as an ordinary state.
 */
#include "shell/launch/splash_scene.h"

#include "core/loading/while_loading.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "platform/base/log.h"
#include "service/analytics/analytics.h"
#include "service/errors/common_error_controller.h"
#include "service/status/server_status_checker.h"
#include "shell/sign_in/agreement_scene.h"
#include "shell/start/mobile_scene_changer.h"

namespace selvik {

SplashPresenter::SplashPresenter(SplashSceneController& scene)
    : scene(scene),
      launchUseCase({std::make_shared<LoginRepository>(), std::make_shared<MasterDataRepository>(),
                     std::make_shared<UserInfoRepository>(), std::make_shared<SystemRepository>()}) {}

void SplashPresenter::OnStart() {
    PopupDirector::Instance().DestroyAllPopup();
    ServerStatusChecker::Instance().DisableAgreementCheck = true;
    const auto onError = [](const std::exception_ptr& error) {
        Log::Error("The start-up checks failed: " + ErrorText(error));
        // The scene change is passed on as the popup's action instead of being made here, so the
        // popup is not swept away by an immediate move.
        CommonErrorController::ShowCommonErrorPopup(error, [error] {
            LiveDebug::LogError(ErrorText(error));
            GoRegistrySelectScene();
        });
    };
    // The check blocks its thread, hence the worker. Its outcome is brought back to the main
    // thread because both handlers open popups or change scenes. Tying the subscription to the
    // scene keeps `this` valid, as the presenter is a member of that scene.
    WhileLoading(launchUseCase.Execute({}).SubscribeOnWorker().ObserveOnMain())
        .Subscribe([this](LaunchState state) { CheckLaunchState(state); }, onError)
        .AddTo(scene);
}

void SplashPresenter::CheckLaunchState(LaunchState state) {
    switch (state) {
        case LaunchState::AssetDownloaded:
            return scene.GoAgreementScene();
        case LaunchState::NotLoggedIn:
            return GoRegistrySelectScene();
        case LaunchState::AssetDownloadError:
            // The move is the action of the OK button, so the user stays here until the message is
            // answered.
            return scene.ShowNetworkErrorDialog(GoRegistrySelectScene);
    }
}

void SplashPresenter::GoRegistrySelectScene() { MobileSceneChanger::Instance().GoToRegistrySelectScene(false); }

void SplashSceneController::OnStart() {
    presenter.OnStart();
    Analytics::LogSystemInfo();
}

void SplashSceneController::GoAgreementScene() {
    SelvikSceneManager::Instance().ChangeScene<AgreementSceneController>({}, true);
}

void SplashSceneController::ShowNetworkErrorDialog(std::function<void()> action) {
    PopupDirector::Instance().CreatePopup(
        {.Body = "通信エラーが発生しました。", .ButtonLabel1 = "OK", .Action1 = std::move(action)});
}

}  // namespace selvik
