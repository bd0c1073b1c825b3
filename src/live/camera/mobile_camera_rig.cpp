/*
 * Brings the view back to a stored base rotation, by setting the camera's rotation in swipe mode
 * and by turning the whole rig in the headset modes. On start it publishes itself as the current
 * instance and begins the timed removal of the cover.
 */
#include "live/camera/mobile_camera_rig.h"

#include <stdexcept>

#include "core/visit/in_game_option.h"
#include "platform/scene/scene_object.h"
#include "platform/tasks/waits.h"

namespace selvik {

Camera& MobileCameraRig::CameraComponent() const {
    if (!eyeCamera) throw MissingObjectError(typeid(Camera));
    return *eyeCamera;
}

void MobileCameraRig::HideWhileCovered(Canvas& canvas) {
    // With no cover up the canvas is left as it is, since nothing would enable it again later.
    if (!blocker) return;
    canvas.SetEnabled(false);
    hiddenWhileCovered.emplace_back(canvas);
}

void MobileCameraRig::OnStart() {
    if (!hasBase) baseRotation = GetTransform().Rotation();
    Instance = *this;
    StartRoutine(RemoveBlocker());
}

Routine MobileCameraRig::RemoveBlocker() {
    co_await Seconds(BLOCKER_SECONDS);
    if (blocker) blocker->Destroy();
    for (auto& canvas : hiddenWhileCovered)
        if (canvas) canvas->SetEnabled(true);
    hiddenWhileCovered.clear();
}

void MobileCameraRig::Recenter() {
    const auto* option = InGameOptionObject::Option();
    if (!option || !option->VRType) throw std::logic_error("VRTypeが指定されていません");
    switch (*option->VRType) {
        case VRType::BothEye:
        case VRType::SingleEye:
            RecenterHeadset();
            return;
        case VRType::Swipe:
            CameraComponent().GetTransform().SetRotation(baseRotation);
            return;
    }
    throw std::invalid_argument("不明なVRTypeです");
}

void MobileCameraRig::Recenter(Vec3 eulerAngles) {
    baseRotation = FromEuler(eulerAngles);
    hasBase = true;
    RecenterHeadset();
}

void MobileCameraRig::RecenterHeadset() {
    auto& rig = GetTransform();
    const float yaw = ToEuler(CameraComponent().GetTransform().Rotation()).y;
    // With the rig at yaw 20, the camera at 50 and a base yaw of 90, the rig goes to 20 - 50 + 90
    // = 60; the head's own 30 on top then gives 90.
    rig.SetRotation(rig.Rotation() * AngleAxis(-yaw, UP) * baseRotation);
}

}  // namespace selvik
