#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// Hides or shows the flat interface on a tap.
class UIOnOffSwitcher : public Component {
public:
    void Init();
    void HideUiImmediately();

    bool CanChangeUiVisibilityByTap = true;
    /// While the touch keyboard of the comment bar is up.
    bool VisibleKeyboard = false;
};

}  // namespace selvik
