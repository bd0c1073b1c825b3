/*
 * Asks for the current rig on every call, so nothing stale is kept.
 */
#include "live/gaze/rig_eye_camera.h"

#include "live/camera/mobile_camera_rig.h"

namespace selvik {

SceneObject* RigEyeCamera() {
    auto* rig = MobileCameraRig::Instance.Get();
    return rig ? &rig->CameraComponent().Owner() : nullptr;
}

}  // namespace selvik
