/*
 * Connects two buttons to the rig's Recenter. The flat one calls it at once; the gaze one goes
 * through a delayed routine, ignores further selections until that has finished, and then resets
 * its gauge.
 */
#include "live/camera/recenter_buttons.h"

#include "live/camera/mobile_camera_rig.h"
#include "platform/scene/scene_object.h"
#include "platform/tasks/waits.h"
#include "service/analytics/analytics.h"

namespace selvik {

void DelayedRecenter::OnStart() {
    if (!selectButton) selectButton = Owner().GetComponent<EyeSelectButtonWithGauge>();
    if (selectButton) selectButton->SelectedAction = [this] { select(); };
}

void DelayedRecenter::select() {
    if (isRequested || !MobileCameraRig::Instance) return;
    isRequested = true;
    MobileCameraRig::Instance->StartRoutine(RecenterLater());
}

Routine DelayedRecenter::RecenterLater() {
    // The routine runs on the rig and can go on after this button is destroyed, so self tells
    // whether the members may still be touched after the wait.
    const Ref self = *this;
    co_await Seconds(DELAY_SECONDS);
    if (auto rig = MobileCameraRig::Instance) rig->Recenter();
    Analytics::LogEventRecenter(VRType::BothEye);
    if (!self) co_return;
    isRequested = false;
    if (selectButton) selectButton->ResetGauge();
}

void RecenterUI::OnStart() {
    if (!selectButton) selectButton = Owner().GetComponent<SelectElement>();
    if (!selectButton) return;
    selectButton->SelectedAction = [] {
        Analytics::LogEventRecenter(VRType::Swipe);
        if (auto rig = MobileCameraRig::Instance) rig->Recenter();
    };
}

}  // namespace selvik
