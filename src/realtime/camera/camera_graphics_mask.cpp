#include "realtime/camera/camera_graphics_mask.h"

#include "platform/scene/scene_object.h"

namespace selvik {

void CameraGraphicsMask::OnEnable() {
    camera = Owner().GetComponent<Camera>();
    if (camera) camera->outputMaterial = mat;
}

void CameraGraphicsMask::OnDisable() {
    // Another mask may have taken the camera since.
    if (camera && camera->outputMaterial == mat) camera->outputMaterial = nullptr;
    camera = nullptr;
}

}  // namespace selvik
