/*
 * Takes the developer from a press on a view button to an event scene. The role is set and the
 * content title made current, the title's assets are downloaded in a popup, and only then is the
 * live looked up by content code and the scene changed. The steps share state through the role
 * manager, the current title and the scene parameter's in-game option. The download popup stays
 * open until the failure callback, the OK of a problem message or the end of goEventScene closes
 * it.
 */
#include "live/dev_options/viewing_method_scene.h"

#include <fmt/format.h>

#include "core/content/ip_define.h"
#include "core/download/download_assets_popup.h"
#include "core/loading/while_loading.h"
#include "core/log/live_debug.h"
#include "core/popups/common_popup_presenter.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/dev_options/local_server_setting_cache.h"
#include "live/dev_options/sr_options.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "timeline/event_scene/live_scene_controller.h"

namespace selvik {
namespace {

/// A message over the download popup; its OK closes both.
void ShowProblem(std::string body) {
    PopupDirector::Instance().CreatePopup<CommonPopupPresenter>(CommonPopupPresenter::Param{
        .Body = std::move(body),
        .ButtonLabel1 = "OK",
        .Action1 = [] { PopupDirector::Instance().DestroyPopup(); },
    });
}

}  // namespace

// The buttons are wired after the base class has finished, so no press is handled before that. The
// handlers capture this, and AddTo ties their subscriptions to the controller.
Routine ViewingMethodSceneController::Initialize(IParam param) {
    co_await UserBaseSceneController::Initialize(param);
    planeButton->Clicks().Subscribe([this] { showPlaneMode({}); }).AddTo(*this);
    monoEyeButton->Clicks().Subscribe([this] { showMonoEyeMode({}); }).AddTo(*this);
    compoundEyesButton->Clicks().Subscribe([this] { showCompoundEyesMode({}); }).AddTo(*this);
}

void ViewingMethodSceneController::enterToRoom(IParam, VRType vrType) {
    ChooseRole();
    // The title goes into a folder name; a stored one that is no plain title is not followed.
    const auto title = SROptionRealTimeServer::Instance().IpName();
    if (!title.empty() && !IPDefine::IsValidIPName(title)) {
        LiveDebug::LogError("The developer options' IpName is no content title: " + title);
        return;
    }
    // Must come before the popup is made, because the download below takes its title from
    // GetIPName. An empty title is passed on too, as the choice of the installed one.
    IPDefine::ChangeCurrentIPName(title);
    // The download can outlast this scene, so the callback holds a Ref and tests it before use. On
    // success it leaves the popup open for goEventScene to close.
    const auto onFinished = [self = Ref(this), vrType](bool isSucceeded) {
        if (!isSucceeded || !self) {
            PopupDirector::Instance().DestroyPopup();
            return;
        }
        self->goEventScene(vrType);
    };
    PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(
        DownloadAssetsParam{DownloadAssetsParam::DownloadType::Normal, IPDefine::GetIPName(), onFinished});
}

void ViewingMethodSceneController::ChooseRole() const {
    auto& roles = RoleManager::Instance();
    // The role is switched first, because the initializer asked for next is that of the current
    // role. If it is of another type, the cast gives null and the mode is left alone.
    const auto selectGreeting = [&roles](GreetingMode mode) {
        roles.SetCurrentRole<RoleGreetingAudience>();
        if (auto* greeting = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer()))
            greeting->CurrentGreetingMode = mode;
    };
    if (isGreeting->IsOn()) {
        selectGreeting(GreetingMode::SendOff);
    } else if (isTalk->IsOn()) {
        selectGreeting(GreetingMode::PrivateTalk);
    } else {
        roles.SetCurrentRole<RoleAudience>();
    }
}

void ViewingMethodSceneController::goEventScene(VRType vrType) {
    auto& options = SROptionRealTimeServer::Instance();
    const int contentCode = options.ContentCode();
    auto param = LiveSceneParam::Create();
    // Both lookups come before the loading screen and the local-server switch, so a code without a
    // live or a scene changes neither.
    const auto live = Live::FindByContentCode(contentCode);
    if (!live) return ShowProblem(fmt::format(fmt::runtime(NO_LIVE), contentCode));
    const auto scene = live->Scene();
    if (!scene) return ShowProblem(fmt::format(fmt::runtime(NO_SCENE), live->sceneId, contentCode));

    LoadingDirector::Instance().ShowBlackLoading();
    LocalServerSettingCacheForMobile::SetEnableLocalServer(true);
    // A reference into param, so what is set here travels with it to ChangeScene.
    auto& option = *param.InGameOption;
    option.Set(Vec3(0), Quat(1, 0, 0, 0), vrType, contentCode, scene, InGameOption::SearchSetList(contentCode),
               MotionType::Zrk);
    option.SetConnectionSetting(options.LocalPlayerID(), LocalServerSettingCacheForMobile::GetHostIP(),
                                LOCAL_SERVER_PORT, LOCAL_SERVER_ROOM_ID);
    // The black screen shown above stays up until the scene change calls this.
    const auto hideLoading = [] { LoadingDirector::Instance().HiddenLoading(); };
    SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(param, true, hideLoading);
    // The download popup.
    PopupDirector::Instance().DestroyPopup();
}

}  // namespace selvik
