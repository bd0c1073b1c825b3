/*
 * Compares the panel's forward with the camera's every frame and starts a fade only when
 * `isShowing` has to change.
 */
#include "live/gaze/vr_ui_gazing_activator.h"

#include "live/gaze/rig_eye_camera.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void VRUIGazingActivator::OnStart() {
    if (!cameraTransform) cameraTransform = RigEyeCamera();
}

void VRUIGazingActivator::OnUpdate() {
    // A rig that comes after the panel is taken when it is there.
    if (!cameraTransform) cameraTransform = RigEyeCamera();
    const auto* camera = cameraTransform.Get();
    const auto* target = targetTransform.Get();
    if (!camera || !target) return;
    // For unit vectors this is a cosine: at the default 0.9, 20 degrees (0.94) shows the panel and
    // 30 degrees (0.87) hides it.
    const float facing = dot(target->transform.Forward(), camera->transform.Forward());
    if (facing > activeUiDot && !isShowing) {
        FadeTo(1);
        isShowing = true;
    } else if (facing <= activeUiDot && isShowing) {
        FadeTo(0);
        isShowing = false;
    }
}

void VRUIGazingActivator::FadeTo(float alpha) {
    // Two fades would fight over the same alpha, so the running one ends first.
    currentTween.Kill();
    if (auto* group = canvasGroup.Get()) currentTween = Tweens::Alpha(*group, alpha, FADE_DURATION);
}

}  // namespace selvik
