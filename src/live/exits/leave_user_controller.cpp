/*
 * Shows a countdown with the event's title and takes the user out of the live when it ends. The
 * view mode picks both the form and the way out: the headset panel leads to the headset-removal
 * scene, the popup straight to the user main scene. LiveExit::Begin is asked when the time is up
 * and not at the request, so the countdown itself claims no exit.
 */
#include "live/exits/leave_user_controller.h"

#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/leave_user_ui.h"
#include "live/exits/live_exit.h"
#include "realtime/camera/vr_front_ui.h"
#include "service/events/event_status.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

// Gives an empty title when there is no option, the status is of another type or it has no event;
// the countdown runs all the same.
std::string EventTitle(const InGameOption* option) {
    const auto* status = option ? dynamic_cast<const EventStatus*>(option->EventStatus.get()) : nullptr;
    return status && status->Event ? status->Event->Title : std::string();
}

}  // namespace

void LeaveUserController::RequestLeave() {
    const auto* option = InGameOptionObject::Option();
    const auto title = EventTitle(option);
    if (option && option->VRType == VRType::BothEye) {
        auto& panel =
            SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(LEAVE_PANEL_PATH), {.resetScale = false});
        panel.GetComponentInChildren<LeaveUserUICommon>()->Initialize(title, [] {
            if (LiveExit::Begin()) SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>({}, true);
        });
        // Without a camera rig the panel still counts down, but is not moved in front of the view.
        if (const auto& rig = MobileCameraRig::Instance) {
            auto& front = *panel.GetComponent<VRFrontUI>();
            front.SetTargetTransform(rig->CameraComponent().Owner());
            front.SnapToTarget();
        }
        return;
    }
    PopupDirector::Instance().CreatePopup<LeaveUserPopupPresenter>(
        LeaveUserPopupPresenter::Param{.Title = title, .TimerEndCallback = [] {
                                           if (!LiveExit::Begin()) return;
                                           if (const auto changer = LiveSceneChanger::Instance())
                                               changer->GoToUserMainScene(true);
                                       }});
}

}  // namespace selvik
