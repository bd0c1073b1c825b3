/*
 * Leads from the choice of a viewing mode to the welcome live scene. `BeforeInit` stores the
 * parameter that the later steps read, a button then sets `vrType` and opens the download popup,
 * and the callback of that popup goes on to `goEventScene` only after a success.
 */
#include "shell/welcome/enter_welcome_live_popup.h"

#include <fmt/format.h>

#include "core/content/ip_define.h"
#include "core/download/download_assets_popup.h"
#include "core/loading/loading_director.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "platform/base/log.h"
#include "service/errors/common_error_controller.h"
#include "shell/entering/enter_event_popup.h"

namespace selvik {

Task<bool> EnterWelcomeLivePopupPresenter::BeforeInit(IParam param) {
    const auto* given = param.As<Param>();
    if (!given) {
        LiveDebug::LogError("The welcome-live popup was opened without its welcome live");
        co_return false;
    }
    // Copied, because the buttons and the download callback need it after this call has returned.
    welcomLiveParam = *given;
    co_return true;
}

Task<bool> EnterWelcomeLivePopupPresenter::Init(Ref<BasePopup> popup, IParam /*param*/) {
    auto& view = popup->As<EnterEventPopup>();
    view.Init();
    view.OnCloseButtonClicked().Subscribe(CloseFrontPopup).AddTo(view);
    view.OnCameraVrButtonClicked().Subscribe([this] { choose(VRType::BothEye); }).AddTo(view);
    view.OnCamera2dButtonClicked().Subscribe([this] { choose(VRType::Swipe); }).AddTo(view);
    co_return co_await BasePopupPresenter::Init(popup, {});
}

void EnterWelcomeLivePopupPresenter::choose(VRType chosen) {
    // Kept in a field, since the scene's parameter is built only once the download has finished.
    vrType = chosen;
    downloadAssets();
}

void EnterWelcomeLivePopupPresenter::downloadAssets() {
    const auto& ip = welcomLiveParam.IP;
    // The title comes from the downloaded master and names a folder; one that is no plain title is refused, not
    // followed. An empty one stands for the installed title, as for an event.
    if (!ip.empty() && !IPDefine::IsValidIPName(ip)) {
        LiveDebug::LogError("The welcome live's content title is no content title: " + ip);
        CommonErrorController::StartErrorHandle(nullptr);
        // Leaves before the current title is changed and before a download begins.
        return;
    }
    // The download below takes its title from `GetIPName`, so the current name has to change
    // first.
    IPDefine::ChangeCurrentIPName(ip);
    // The callback runs when the download ends, by which time the presenter may be gone, so it
    // tests its reference before use.
    const auto onFinished = [self = Ref(this)](bool isSucceeded) {
        if (isSucceeded && self) self->goEventScene();
        // The download popup; after a failure the choice stays open behind it.
        PopupDirector::Instance().DestroyPopup();
    };
    PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(
        DownloadAssetsParam{DownloadAssetsParam::DownloadType::Normal, IPDefine::GetIPName(), onFinished});
}

void EnterWelcomeLivePopupPresenter::goEventScene() {
    // Recorded here and not at the choice, so that a failed download does not count as watched.
    saveShownWelcomeLiveUseCase.Execute(welcomLiveParam.WelcomeLiveId);
    PopupDirector::Instance().DestroyAllPopup();
    LoadingDirector::Instance().ShowBlackLoading();
    const WelcomeLiveParam param(welcomLiveParam.WelcomeLiveId, vrType, welcomLiveParam.FromRegistryScene);
    Log::Info(fmt::format("Entering welcome live {} in {} from the {}", param.SampleLiveIndex,
                          param.VrType == VRType::BothEye ? "VR" : "2D",
                          param.FromRegistryScene ? "registry-select scene" : "ticket page"));
    // The black loading shown above stays up until this callback hides it.
    SelvikSceneManager::Instance().ChangeScene<WelcomeLiveSceneController>(
        param, true, [] { LoadingDirector::Instance().HiddenLoading(); });
}

}  // namespace selvik
