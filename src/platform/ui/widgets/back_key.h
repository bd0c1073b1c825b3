#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// Lets the back key tap the button of its object, whenever a finger could.
class BackKey final : public Component {
private:
    void OnUpdate() override;
};

}  // namespace selvik
