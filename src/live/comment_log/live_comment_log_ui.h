#pragma once

#include "core/visit/vr_type.h"
#include "platform/scene/component.h"

namespace selvik {

/// The comment log of the in-game interface, oldest at the top.
class LiveCommentLogUI : public Component {
public:
    /// Called by the in-game interface when it shows the interaction controls.
    void Init(VRType vrType);
};

}  // namespace selvik
