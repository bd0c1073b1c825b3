#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// The object of the current rig's eye camera, or none while there is no rig.
SceneObject* RigEyeCamera();

}  // namespace selvik
