/*
 * Runs the welcome live as a scene: it loads the venue, takes the seat from the camera data,
 * prepares options, crowd and user controls, and lastly creates the controller that plays the
 * show. The show's end and the back key both come through that controller to returnMainPage, while
 * a failed venue load goes straight to LeaveUnstarted. Where the user lands depends on
 * fromRegistryScene, and a both-eye visit passes through the RemoveHMD scene first.
 */
#include "live/welcome/welcome_live_scene.h"

#include "core/content/asset_load_manager.h"
#include "core/log/live_debug.h"
#include "core/scenes/scene_manager.h"
#include "core/scenes/venue_scene.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/welcome/welcome_live_controller.h"
#include "platform/input/input.h"
#include "platform/scene/scenes.h"
#include "presentation/viewer/camera_params.h"
#include "service/analytics/analytics.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

/// -2: as many crowd jobs as the crowd's size asks for.
constexpr int JOBS_BY_CROWD_SIZE = -2;

}  // namespace

Routine WelcomeLiveSceneController::Initialize(IParam param) {
    co_await BaseSceneController::Initialize(param);

    const auto* given = param.As<WelcomeLiveParam>();
    // A missing parameter, or one of another type, falls back to live 0 in swipe view. The copy
    // keeps the values past this routine.
    welcomeLiveParam = std::make_shared<WelcomeLiveParam>(given ? *given : WelcomeLiveParam(0, VRType::Swipe, false));
    // Set before the venue is loaded, because a failed load calls LeaveUnstarted, which reads it.
    fromRegistryScene = welcomeLiveParam->FromRegistryScene;
    const auto sampleLive = WelcomeLive::Find(welcomeLiveParam->SampleLiveIndex);
    if (!sampleLive)
        LiveDebug::LogError("There is no welcome live " + std::to_string(welcomeLiveParam->SampleLiveIndex));
    const auto leave = [self = Ref(this)] {
        if (self) self->LeaveUnstarted();
    };
    // Without a venue it goes back at once, rather than leave the fan before a black screen; a damaged one is told.
    if (!co_await AddVenueSceneAndActive(sampleLive ? sampleLive->Scene() : nullptr, leave,
                                         VenueFailurePopup::OnlyForDamage))
        co_return;
    // From here on, what is made belongs to the venue, and goes with it.

    const auto cameraParams = AssetLoadManager::LoadCameraParams<CameraParams>(Scenes::Active().Name());
    // The first listed seat is used. Position and yaw fall back separately, to the origin and to
    // 0, when the camera data or the list in question is missing.
    const Vec3 seatPosition =
        cameraParams && !cameraParams->userSeatPositions.empty() ? cameraParams->userSeatPositions.front() : Vec3(0);
    const float seatYaw =
        cameraParams && !cameraParams->userSeatRotations.empty() ? cameraParams->userSeatRotations.front() : 0;

    Analytics::LogJoinWelcomeLive(welcomeLiveParam->VrType);

    auto option = std::make_shared<InGameOption>();
    // The record can be used unchecked here: without one the venue above was null, and the routine
    // has already ended.
    option->Set({}, {}, welcomeLiveParam->VrType, {}, sampleLive->Scene(), {});
    option->EventID = -1;
    InGameOptionObject::Create<InGameOptionObject>(option);

    if (cameraParams && cameraParams->isEnableMobAudience && audienceManagerTemplate) {
        auto& crowd = SceneObjectUtil::Instantiate(*audienceManagerTemplate);
        if (auto* manager = crowd.GetComponentInChildren<AudienceManager>(Inactive::Include))
            manager->Initialize(&audienceDownloader, AudienceType::Default, JOBS_BY_CROWD_SIZE);
    }

    // Awaited before the controller is made, because its Initialize looks up the fader and the
    // interface right away to blacken and hide them, and skips whichever it does not find.
    co_await InGameUserControlSetupper::SetUp({.position = seatPosition,
                                               .rotation = AngleAxis(seatYaw, UP),
                                               .vrType = welcomeLiveParam->VrType,
                                               .usePenlight = true,
                                               .usePositionChange = true});

    auto& controller = SceneObject::Create("WelcomeLiveController").AddComponent<WelcomeLiveController>();
    liveController = controller;
    // The venue and this scene go together, but a stop must never reach a controller that has gone.
    const Ref<WelcomeLiveSceneController> self(this);
    // The callback may run before this call returns: without a playable timeline the controller
    // stops at once.
    controller.Initialize(sampleLive, [self] {
        if (self) self->returnMainPage();
    });
}

void WelcomeLiveSceneController::OnUpdate() {
    // Once for each press: a held key stops nothing twice.
    const bool pressed = Input::WasBackPressed();
    const bool wentDown = pressed && !wasBackPressed;
    // Updated even while there is no controller, so a key held since loading does not count as a
    // fresh press once the show is ready.
    wasBackPressed = pressed;
    if (wentDown && liveController) liveController->StopTimeline();
}

void WelcomeLiveSceneController::returnMainPage() {
    const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
    if (!option) return;
    // Asked only once the options are known to exist, so the return above leaves no exit begun.
    if (!LiveExit::Begin()) return;
    if (option->VRType == VRType::BothEye) {
        SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>(
            RemoveHMDSceneParam{.FromRegistryScene = fromRegistryScene}, true);
        return;
    }
    LeaveUnstarted();
}

// Serves as the last step of returnMainPage too. After a failed venue load it is reached without
// LiveExit::Begin and without options, so it relies on neither.
void WelcomeLiveSceneController::LeaveUnstarted() {
    const auto changer = LiveSceneChanger::Instance();
    if (!changer) return;
    if (fromRegistryScene) {
        changer->GoToRegistrySelectScene(true);
    } else {
        changer->GoToUserMainScene(true);
    }
}

}  // namespace selvik
