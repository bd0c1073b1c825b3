#include "presentation/viewer/vr_util.h"

#include "platform/input/head_pose.h"
#include "platform/render/view/camera.h"
#include "platform/render/view/xr_display.h"
#include "platform/scene/transform.h"
#include "platform/tasks/waits.h"
#include "platform/text/unicode.h"

namespace selvik {

Routine VRUtil::SwitchToVR() {
    static constexpr char DEVICE[] = "cardboard";
    auto& display = XrDisplay::Current();
    if (Unicode::ToLower(display.device) != DEVICE) {
        // The phone goes into the headset now: a new visit does not look where the last one left the head.
        HeadPose::PutOnHeadset();
        display.LoadDevice(DEVICE);
        co_await NextFrame();
    }
    display.eyeTextureScale = DEFAULT_EYE_TEXTURE_RESOLUTION_SCALE;
    display.isEnabled = true;
}

Routine VRUtil::SwitchTo2D() {
    XrDisplay::Current().LoadDevice("");
    co_await NextFrame();
    ResetCameras();
}

void VRUtil::ResetCameras() {
    for (const auto* camera : Camera::Enabled()) {
        if (!camera->RendersToEyes()) continue;
        camera->GetTransform().SetLocalPosition(Vec3(0));
        camera->GetTransform().SetLocalRotation({});
    }
}

}  // namespace selvik
