#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// The heart button: taps show at once and go to the service in one call every 5 s.
class HeartUI : public Component {
public:
    void Init();
};

}  // namespace selvik
