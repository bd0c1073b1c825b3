/*
 * Runs the waiting room before a talk. Initialize loads the interface and venue scenes, places the
 * board and the user, and starts Polling, which fetches the event's status, stores it in the
 * visit's options and shows an operator message, a please-wait text or the remaining time. Polling
 * ends when the user's number has passed, when the turn is near and the visit moves to the event
 * scene, or when repeated failures lead home. The music stops with this scene unless the move to
 * the event scene has asked to keep it.
 */
#include "live/waiting/waiting_for_talk_order_scene.h"

#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/venue_scene.h"
#include "core/sound/sound_manager.h"
#include "core/time/server_time.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_bgm_controller.h"
#include "live/greeting/greeting_return_home_util.h"
#include "live/waiting/waiting_hand_over.h"
#include "live/waiting/waiting_scene_util.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/scene/transform.h"
#include "platform/tasks/waits.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "service/errors/common_error_controller.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

/// As in the event scene: without a venue there is nothing to wait in, and the popup's button leads home.
void GoHome() {
    if (const auto changer = LiveSceneChanger::Instance()) changer->GoToUserMainScene(true);
}

}  // namespace

Routine WaitingForTalkOrderSceneController::Initialize(IParam param) {
    co_await BaseSceneController::Initialize(param);
    const auto* visit = param.As<LiveSceneParam>();
    option = visit ? visit->InGameOption : nullptr;
    // Added only when it is not loaded yet, since a second copy would double the interface.
    if (!Scenes::Find(LiveMainSceneDefine::Name::InGameMobile))
        co_await SelvikSceneManager::Instance().AddSceneAsync(LiveMainSceneDefine::Name::InGameMobile);
    // On failure the setup ends here, before the board or the polling exists; GoHome is handed
    // over as the way out.
    if (!co_await AddVenueSceneAndActive(option ? option->CurrentScene : nullptr, GoHome)) co_return;

    const auto cameraParams = option->CurrentCameraParams<CameraParams>();
    // A named local rather than a temporary, because place may refer to it until the end of this
    // routine, across the await below.
    const CameraParams defaults;
    const auto& place = cameraParams ? *cameraParams : defaults;
    if (place.isEnableMobAudience && audienceManagerTemplate) SceneObjectUtil::Instantiate(*audienceManagerTemplate);

    auto& panel = ResourcesUtil::RequireTemplate(PANEL_PATH)->Instantiate();
    presenter = panel.GetComponent<WaitingForTalkEventPresenter>();
    // Polling uses the presenter without testing it, so a panel that lacks one fails here, before
    // the polling starts.
    if (!presenter) throw AssetError(std::string(PANEL_PATH) + " has no WaitingForTalkEventPresenter");
    InGameOptionObject::Create<InGameOptionObject>(option);

    // The user starts at the first seat. Positions and angles are separate lists, so each is
    // tested by itself; an empty one gives the origin or a yaw of 0.
    const Vec3 seat = place.userSeatPositions.empty() ? Vec3(0) : place.userSeatPositions.front();
    const float seatYaw = place.userSeatRotations.empty() ? 0 : place.userSeatRotations.front();
    panel.transform.SetPosition(place.boardPosition);
    panel.transform.SetRotation(AngleAxis(place.boardRotation, UP));
    co_await InGameUserControlSetupper::SetUp({.position = seat,
                                               .rotation = AngleAxis(seatYaw, UP),
                                               .vrType = option->VRType.value_or(VRType::Swipe),
                                               .usePositionChange = true});

    // Started only now, since it needs both the option and the presenter. It runs as its own
    // routine, so Initialize can finish while it goes on.
    StartRoutine(Polling());
    GreetingBGMController::PlayBGM();
}

void WaitingForTalkOrderSceneController::OnDestroy() {
    // At shutdown the sound manager may have gone first, and none is made anew for this.
    if (!keepBGM && FindComponent<SoundManager>()) GreetingBGMController::StopBGM();
}

Routine WaitingForTalkOrderSceneController::Polling() {
    int failures = 0;
    while (true) {
        // Each poll gets a fresh result, so an earlier error or status cannot be mistaken for this
        // one's.
        auto result = std::make_shared<StepResult<std::shared_ptr<EventStatus>>>();
        co_await WaitingSceneUtil::GetEventStatus(option->EventID, option->EventScheduleID, result);
        // A reply that succeeds without content counts as a failure too, because the code below
        // dereferences it.
        if (!result->Success() || !result->content) {
            LiveDebug::LogError("The talk's waiting room could not get the event's status: " + result->error);
            // Only failures in a row add up: two failures, a success and another failure leave the
            // count at 1.
            if (++failures >= RETRY_COUNT) {
                co_await ReturnHome();
                co_return;
            }
        } else {
            failures = 0;
            const auto status = result->content;
            option->SetEventStatus(status);
            const auto& room = status->LiveRoom;
            // An operator message comes before the queue. While it stands, CheckOrder does not
            // run, so the user is not moved on even when the turn is near.
            if (status->TalkStatus && !status->TalkStatus->Message.empty()) {
                presenter->SetOperatorAnnounce(status->TalkStatus->Message);
            } else if (status->Event->IsStarted() || (room && room->IsDebugRoom)) {
                // A debug room gets here even before the event has started. True means that the
                // user's turn has passed or the user is on the way out, so the polling ends.
                if (co_await CheckOrder(status)) co_return;
            } else {
                ShowPleaseWait(*status);
            }
        }
        // Failed polls below the limit wait here as well, which spaces out the retries.
        co_await Seconds(WAIT_SECONDS);
    }
}

Task<bool> WaitingForTalkOrderSceneController::CheckOrder(std::shared_ptr<EventStatus> status) {
    if (!status->LiveRoom || !status->TalkStatus) {
        // Not what the service sends for a talk; the next poll may bring the queue.
        LiveDebug::LogError("The talk's status has no queue");
        co_return false;
    }
    const auto& talk = *status->TalkStatus;
    // Places left until the user's turn: number 12 with 9 current gives 3, and with 12 current
    // gives 0, which still counts as waiting. With 13 current it is -1, and the turn is over.
    const int distance = status->LiveRoom->Number - talk.CurrentNumber;
    if (distance < 0) {
        presenter->SetAlreadyEnd();
        co_return true;
    }
    if (status->IsNearTalkOrder()) {
        // Without its venue the talk cannot be entered, so the fan is led home rather than into an empty scene.
        if (!GoToEventScene(status)) co_await ReturnHome();
        co_return true;
    }
    // With a current number of 0 or less no remaining time is worked out, and the start time is
    // shown instead.
    if (talk.CurrentNumber <= 0) {
        ShowPleaseWait(*status);
    } else {
        // For example, 6 places at an interval of 90 give 540 / 60 = 9.
        presenter->SetWaitingGreetingRemainTime(status->Event->Title, distance * talk.Interval / 60);
    }
    co_return false;
}

// Either detail may be missing: without a start time the text is empty, and without a room the
// number is 0.
void WaitingForTalkOrderSceneController::ShowPleaseWait(const EventStatus& status) {
    const auto& event = *status.Event;
    presenter->SetPleaseWaitForTalk(event.Title,
                                    event.StartTime ? DateTimeExtension::LocalHourAndMinute(*event.StartTime) : "",
                                    status.LiveRoom ? status.LiveRoom->DisplayNumber : 0);
}

bool WaitingForTalkOrderSceneController::GoToEventScene(std::shared_ptr<EventStatus> status) {
    // The event's own content code takes precedence; the visit's is used only when the status
    // carries none.
    const auto venue = WaitingHandOver::FindTalkVenue(status->Event->ContentCode.value_or(option->ContentCode));
    // False is returned for a missing venue alone, before the role or the music flag has changed,
    // so the caller can still lead home.
    if (!venue) return false;
    // The back key's confirmation may have led home already.
    if (!LiveExit::Begin()) return true;
    // The greeting mode stays as the event entry set it.
    RoleManager::Instance().SetCurrentRole<RoleGreetingAudience>();
    auto param = WaitingHandOver::CreateParam(*option, option->EventScheduleID, venue, *status->LiveRoom, status);
    // Set before the scene change starts, because OnDestroy reads it when this scene is taken
    // down.
    keepBGM = true;
    WaitingHandOver::GoToEventScene(std::move(param));
    return true;
}

Task<> WaitingForTalkOrderSceneController::ReturnHome() {
    // The message goes up before the await, so the user can read it while the return is under way.
    presenter->SetErrorOccurred();
    co_await GreetingReturnHomeUtil::ReturnToHome(WAIT_SECONDS);
}

}  // namespace selvik
