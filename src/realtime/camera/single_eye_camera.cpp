#include "realtime/camera/single_eye_camera.h"

#include "platform/input/head_pose.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void SingleEyeCamera::OnEnable() { HeadPose::EnableSensors(); }

void SingleEyeCamera::OnFixedUpdate() {
    // The gyroscope is right-handed and we are not, which mirrors its turns about x and y.
    const Quat attitude = HeadPose::GyroAttitude();
    GetTransform().SetLocalRotation(BASE_ROTATION * QuatXyzw(-attitude.x, -attitude.y, attitude.z, attitude.w));
}

}  // namespace selvik
