#pragma once

#include "core/visit/vr_type.h"
#include "platform/scene/component.h"

namespace selvik {

/// The root of the in-game interface, headset or flat.
class InGameUIRoot : public Component {
public:
    void Init(bool isShowInteractionUi, VRType vrType, bool enablePositionChange);
    /// When the user's greeting turn begins.
    void HideUiForGreeting();
};

}  // namespace selvik
