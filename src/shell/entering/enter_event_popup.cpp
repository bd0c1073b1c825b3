/*
 * Lets a visitor choose the VR or the 2D view of an event and takes them into its scene.
 * `BeforeInit` fetches the event's status, `Init` wires the buttons, and `choose` starts the asset
 * download, whose callback goes on to `goEventScene`. That method picks role, venue and scene
 * controller from the status, fills the scene parameter and changes the scene. The status and the
 * chosen view are kept in members, so these steps depend on running in this order.
 */
#include "shell/entering/enter_event_popup.h"

#include <fmt/format.h>

#include "core/content/ip_define.h"
#include "core/download/download_assets_popup.h"
#include "core/loading/while_loading.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/dev_options/local_server_setting_cache.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "live/waiting/waiting_for_talk_order_scene.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "service/analytics/analytics.h"
#include "service/errors/common_error_controller.h"
#include "service/status/server_status_checker.h"
#include "shell/tickets/event_repository.h"
#include "timeline/event_scene/live_scene_controller.h"

namespace selvik {
namespace {

constexpr char EVENT_ENDED[] = "イベントは終了いたしました\nまたのご来場をお待ちしております";
constexpr char NO_CONTENT_CODE[] = "ContentCodeが存在しません.";
// The placeholders take the content code and then the scene id.
constexpr char NO_SCENE[] = "Sceneが見つかりません.ContentCode:{}のSceneId:{}が正しいか確認してください.";
constexpr char NO_LIVE[] = "ライブが見つかりません.ContentCode:{}またはcsvが正しいか確認してください.";
constexpr char NO_TALK[] = "個別トーク会会場が見つかりません.ContentCode:{}またはcsvが正しいか確認してください.";
constexpr char NO_GREETING[] = "お見送り会会場が見つかりません.ContentCode:{}またはcsvが正しいか確認してください.";

/// The venue of the first record of that kind with the code. Without one, `tell` is given what is missing.
template <class Venue>
RecordPtr<Scene> FindScene(int contentCode, const char* noRecord, void (*tell)(std::string)) {
    const auto record = Venue::FindByContentCode(contentCode);
    if (!record) {
        // The text is a parameter and cannot be checked at compile time, hence `fmt::runtime`. It
        // may hold one placeholder at most, as only the code is passed.
        tell(fmt::format(fmt::runtime(noRecord), contentCode));
        return nullptr;
    }
    auto scene = record->Scene();
    if (!scene) tell(fmt::format(NO_SCENE, contentCode, record->sceneId));
    return scene;
}

}  // namespace

// Sets the state from which `OnEnable` animates: groups shrunk to nothing and transparent, buttons
// dead.
void EnterEventPopup::Init() {
    for (auto* group : {rootHeader.Get(), rootVr.Get(), root2d.Get()}) {
        group->GetTransform().SetLocalScale(Vec3(0));
        group->SetAlpha(0);
    }
    setEnableButtons(false);
}

void EnterEventPopup::setEnableButtons(bool enabled) {
    for (auto* button : {closeButton.Get(), cameraVrButton.Get(), camera2dButton.Get()})
        button->SetInteractable(enabled);
}

void EnterEventPopup::OnEnable() {
    // A tween reads where it starts when it begins, in the frame's tween step, so it finds what `Init` set.
    Appear(*rootHeader, 0);
    Appear(*rootVr, VR_DELAY);
    // Only this group's fade carries a callback, so the buttons come alive when it ends. The popup
    // may be gone by then, hence the test of `view`.
    Appear(*root2d, TWO_D_DELAY, [view = Ref(this)] {
        if (view) view->setEnableButtons(true);
    });
}

void EnterEventPopup::Appear(UiGroup& group, float delay, std::function<void()> onFaded) {
    Tweens::Scale(group.Owner(), 1, APPEAR_SECONDS).WithDelay(delay);
    const auto fade = Tweens::Alpha(group, 1, APPEAR_SECONDS).WithDelay(delay);
    // Hangs on the fade, not on the scaling. The header and the VR group pass no function, and an
    // empty one is not attached.
    if (onFaded) fade.OnComplete(std::move(onFaded));
}

Task<bool> EnterEventPopupPresenter::BeforeInit(IParam param) {
    // Gives null when the parameter is not this presenter's `Param`.
    const auto* given = param.As<Param>();
    if (!given) {
        LiveDebug::LogError("The enter-event popup was opened without the ticket's event");
        co_return false;
    }
    enterEventParam = *given;
    GetEventStatusUseCase getEventStatus(std::make_shared<EventRepository>());
    try {
        eventStatus =
            co_await WhileLoading(getEventStatus.Execute({enterEventParam.EventId, enterEventParam.EventScheduleId}));
    } catch (...) {
        CommonErrorController::StartErrorHandle(std::current_exception());
        co_return false;
    }
    // The later steps dereference `eventStatus` without a test, so a null result has to count as a
    // failure here.
    co_return eventStatus != nullptr;
}

Task<bool> EnterEventPopupPresenter::Init(Ref<BasePopup> popup, IParam /*param*/) {
    view = popup->As<EnterEventPopup>();
    view->Init();
    view->OnCloseButtonClicked().Subscribe(CloseFrontPopup).AddTo(view);
    view->OnCameraVrButtonClicked().Subscribe([this] { choose(VRType::BothEye); }).AddTo(view);
    view->OnCamera2dButtonClicked().Subscribe([this] { choose(VRType::Swipe); }).AddTo(view);
    // The base gets an empty parameter, because `BeforeInit` has already copied the real one into
    // `enterEventParam`.
    co_return co_await BasePopupPresenter::Init(popup, {});
}

// The view is remembered because it is needed only after the download, when `goEventScene` puts it
// into the scene's options and the analytics.
void EnterEventPopupPresenter::choose(VRType chosen) {
    vrType = chosen;
    downloadAssets();
}

void EnterEventPopupPresenter::downloadAssets() {
    const auto& assetCode = eventStatus->Event->AssetCode;
    // The code comes from the service and names a folder; one that is no plain title is refused, not followed. An
    // empty one stands for the installed title.
    if (!assetCode.empty() && !IPDefine::IsValidIPName(assetCode)) {
        LiveDebug::LogError("The event's asset code is no content title: " + assetCode);
        CommonErrorController::StartErrorHandle(nullptr);
        return;
    }
    // Has to come before the popup is created, whose parameter reads the title back through
    // `GetIPName`.
    IPDefine::ChangeCurrentIPName(assetCode);
    // The presenter may be gone when the download ends, so `self` is tested. The popup is closed
    // on failure too.
    const auto onFinished = [self = Ref(this)](bool isSucceeded) {
        if (isSucceeded && self) self->goEventScene();
        // The download popup, which is in front until the hand-over has closed every popup.
        PopupDirector::Instance().DestroyPopup();
    };
    PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(
        DownloadAssetsParam{DownloadAssetsParam::DownloadType::Normal, IPDefine::GetIPName(), onFinished});
}

void EnterEventPopupPresenter::goEventScene() {
    const auto& status = *eventStatus;
    const auto& event = *status.Event;
    // A real event never goes to a developer's local room server.
    LocalServerSettingCacheForMobile::SetEnableLocalServer(false);
    if (status.IsGreetingAlreadyEnd()) return backToHome(EVENT_ENDED);
    // Without a room there is nowhere to connect to, so nothing of the visit is begun.
    const auto room = status.CurrentRoom();
    if (!room) {
        LiveDebug::LogError(fmt::format("The status of event {} names no room to join", event.Id));
        CommonErrorController::StartErrorHandle(nullptr);
        return;
    }

    setRole();
    auto param = LiveSceneParam::Create();
    // Refers into `param`, so what is set on it below travels to the new scene.
    auto& option = *param.InGameOption;
    option.EventID = event.Id;
    option.EventScheduleID = enterEventParam.EventScheduleId;
    // Tests whether a code is present, not its value: a code of 0 passes and is then looked up
    // like any other.
    if (!event.ContentCode) {
        LiveDebug::LogError(NO_CONTENT_CODE);
        return backToHome(NO_CONTENT_CODE);
    }
    const int contentCode = *event.ContentCode;

    const bool isTalk = event.EventType == EventType::TALK;
    // A talk that has begun and whose turn is near gives `!(true && true)`, so false, and leads to
    // the live scene. If the turn is still far off it gives true, and the visitor waits in the
    // talk venue. Other events give false.
    const bool isTalkWaiting = isTalk && !(event.IsStarted() && status.IsNearTalkOrder());
    RecordPtr<Scene> scene;
    if (!isTalk) {
        scene = status.IsNearSendoff() ? getGreetingScene(contentCode) : getLiveScene(contentCode);
    } else {
        scene = isTalkWaiting ? getTalkScene(contentCode) : getLiveScene(contentCode);
    }
    if (!scene) {
        LiveDebug::LogError(fmt::format("Get Scene Error->{}", contentCode));
        // `FindScene` has already told the visitor what is missing, so this only logs and stops.
        return;
    }
    // The venue may be the greeting's, the talk's or the live one, but the set list is looked up
    // by content code alone.
    option.Set(Vec3(0), Quat(1, 0, 0, 0), vrType, contentCode, scene, InGameOption::SearchSetList(contentCode));
    option.SetConnectionSetting(room->PlayerId, room->IpAddress, room->Port, room->RoomId, room->RoomTicket);
    option.SetEventStatus(eventStatus);

    // Covers the screen before the change of scene; `hideLoading` is handed to the scene manager
    // to take the cover away again.
    LoadingDirector::Instance().ShowBlackLoading();
    Analytics::LogJoinEvent(event.Id, room->PlayerId, vrType);
    const auto hideLoading = [] { LoadingDirector::Instance().HiddenLoading(); };
    if (isTalkWaiting) {
        SelvikSceneManager::Instance().ChangeScene<WaitingForTalkOrderSceneController>(param, true, hideLoading);
    } else {
        SelvikSceneManager::Instance().ChangeScene<LiveSceneController>(param, true, hideLoading);
    }
    ServerStatusChecker::Instance().EnteredInGame = true;
    // Stands last because this presenter's own popup is among those destroyed, and no member is
    // used after it.
    PopupDirector::Instance().DestroyAllPopup();
}

// The send-off is tested before the event type and so wins: a talk event near its send-off gets
// the `SendOff` mode, not `PrivateTalk`.
void EnterEventPopupPresenter::setRole() {
    auto& roles = RoleManager::Instance();
    // The role has to be set first, as the mode is written to the initializer of the current role.
    // If that is of another type, the cast gives null and no mode is set.
    const auto selectGreeting = [&roles](GreetingMode mode) {
        roles.SetCurrentRole<RoleGreetingAudience>();
        if (auto* greeting = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer()))
            greeting->CurrentGreetingMode = mode;
    };
    if (eventStatus->IsNearSendoff()) {
        selectGreeting(GreetingMode::SendOff);
    } else if (eventStatus->Event->EventType != EventType::TALK) {
        roles.SetCurrentRole<RoleAudience>();
    } else {
        selectGreeting(GreetingMode::PrivateTalk);
    }
}

// `backToHome` is passed as a plain function pointer, so it has to remain a static member.
RecordPtr<Scene> EnterEventPopupPresenter::getLiveScene(int contentCode) {
    return FindScene<Live>(contentCode, NO_LIVE, backToHome);
}
RecordPtr<Scene> EnterEventPopupPresenter::getTalkScene(int contentCode) {
    return FindScene<Talk>(contentCode, NO_TALK, backToHome);
}
RecordPtr<Scene> EnterEventPopupPresenter::getGreetingScene(int contentCode) {
    return FindScene<Greeting>(contentCode, NO_GREETING, backToHome);
}

// Opens the message on top of the others; its button then closes them all, this popup included.
void EnterEventPopupPresenter::backToHome(std::string message) {
    PopupDirector::Instance().CreatePopup(
        {.Body = std::move(message), .ButtonLabel1 = "OK", .Action1 = CloseAllPopups});
}

}  // namespace selvik
