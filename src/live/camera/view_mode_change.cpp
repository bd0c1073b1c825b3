#include "live/camera/view_mode_change.h"

#include "core/app/application_manager.h"
#include "core/popups/popup_director.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "platform/base/clock.h"
#include "platform/input/input.h"
#include "platform/room/zrk_network.h"
#include "platform/tasks/waits.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"
#include "service/analytics/analytics.h"

namespace selvik {
namespace {

constexpr char TO_VR_QUESTION[] = "VRをONにします\nよろしいですか？";

bool IsLeaveRequested() {
    return RoomDataExtension::GetCustomParameterValue<bool>(ZrkNetworkCore::Room(),
                                                            NetworkConstants::CUSTOM_KEY_LEAVE_USERS, false);
}

/// The visit's options while the visit lasts; none, quietly, once it has ended.
InGameOption* VisitOption() {
    return InGameOptionObject::Instance ? InGameOptionObject::Instance->data.get() : nullptr;
}

}  // namespace

void ViewModeChange::OnStart() {
    if (!selectButton) selectButton = Owner().GetComponent<SelectElement>();
    if (selectButton) selectButton->SelectedAction = [] { Switch(); };
}

void ViewModeChange::Switch() {
    const auto* option = VisitOption();
    const bool isHeadset = option && option->VRType == VRType::BothEye;
    ApplicationManager::Instance().StartRoutine(isHeadset ? SwitchTo2D() : SwitchToVR());
}

Task<> ViewModeChange::SwitchTo2D() {
    Ref<SceneObject> panel;
    if (auto rig = MobileCameraRig::Instance) {
        rig->GetTransform().SetPosition(HIDDEN_RIG_POSITION);
        auto& camera = rig->CameraComponent();
        camera.farClip = HIDDEN_FAR_CLIP;
        const auto& eye = camera.GetTransform();
        // Facing the eye from its first frame on, as the panel's tracker then keeps it.
        panel = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(INFO_PANEL_PATH),
                                             {.position = eye.Position() + eye.Forward() * INFO_PANEL_DISTANCE,
                                              .rotation = LookRotation(-eye.Forward()),
                                              .resetScale = false});
    }

    // The headset stays on until the user has taken the phone out of it: a touch says so, or the time runs out.
    double waited = 0;
    while (true) {
        co_await NextFrame();
        if (!VisitOption()) {
            if (panel) panel->Destroy();
            co_return;
        }
        if (IsLeaveRequested()) continue;
        waited += Clock::Delta();
        if (Input::WasReleased() || waited > SWITCH_TO_2D_SECONDS) break;
    }

    if (panel) panel->Destroy();
    InGameUserControlSetupper::DeleteUserControl();
    VisitOption()->Set({}, {}, VRType::Swipe, {}, {}, {});
    Analytics::LogChangeViewMode(VRType::Swipe);
    co_await InGameUserControlSetupper::Create2DCamera();
}

Task<> ViewModeChange::SwitchToVR() {
    enum class Answer { None, Ok, Cancel };
    auto answer = std::make_shared<Answer>(Answer::None);
    // Held by the question's buttons alone: once it has gone unanswered, as a scene change takes every popup away,
    // nothing is left to wait for.
    auto question = std::make_shared<bool>();
    const std::weak_ptr<bool> asking = question;
    co_await PopupDirector::Instance().CreatePopup({
        .Title = "",
        .Body = TO_VR_QUESTION,
        // The question stays up while the controls are rebuilt, so that nothing half-made shows.
        .ShouldAutoCloseButton1 = false,
        .ButtonLayout = CommonPopupPresenter::ButtonLayout::Horizontal,
        .ButtonLabel1 = "OK",
        .Action1 = [answer, question] { *answer = Answer::Ok; },
        .ButtonLabel2 = "キャンセル",
        .Action2 = [answer, question] { *answer = Answer::Cancel; },
    });
    question.reset();
    co_await Until([answer, asking] { return *answer != Answer::None || asking.expired(); });
    if (*answer != Answer::Ok) co_return;
    auto* option = VisitOption();
    if (!option) co_return;

    InGameUserControlSetupper::DeleteUserControl();
    option->Set({}, {}, VRType::BothEye, {}, {}, {});
    Analytics::LogChangeViewMode(VRType::BothEye);
    co_await InGameUserControlSetupper::CreateVRCamera();
    PopupDirector::Instance().DestroyPopup();
}

}  // namespace selvik
