#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// Content may carry it, so it has to load; the client does not read it.
class ButtonIndex final : public Component {
public:
    int Index = 0;

    SELVIK_FIELDS(ButtonIndex, Component, Index)
};

}  // namespace selvik
