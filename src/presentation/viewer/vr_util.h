#pragma once

#include "platform/assets/fields.h"
#include "platform/tasks/task.h"

namespace selvik {

/// Where an event puts the VR interface, under the viewer's root.
struct VRUISetting {
    static constexpr char ASSET_PATH[] = "ScriptableObjects/LiveUI/VRUISetting";

    Vec3 localPosition{-0.019613f, -0.385f, 0.41763f};

    SELVIK_DATA(VRUISetting, localPosition)
};

namespace VRUtil {

constexpr float DEFAULT_EYE_TEXTURE_RESOLUTION_SCALE = 0.7f;

/// Takes a frame, unless the headset is loaded already.
Routine SwitchToVR();
Routine SwitchTo2D();
/// Undoes what the headset did to the cameras' poses.
void ResetCameras();

}  // namespace VRUtil

}  // namespace selvik
