#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The event's heart total, counted up to every new total.
class TotalHeartUI : public Component {
public:
    /// The swipe view's counter, with floating hearts.
    void Init2dUi();
    /// The headset views' counter.
    void Init3dUi();
};

}  // namespace selvik
