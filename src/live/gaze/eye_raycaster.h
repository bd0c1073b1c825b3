#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// On the eye camera of the headset view: casts the gaze into the interface, shows the pointer dot where it hits and
/// selects the gaze target there.
class EyeRaycaster : public Component {};

}  // namespace selvik
