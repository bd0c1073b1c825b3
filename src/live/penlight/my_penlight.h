#pragma once

#include "presentation/crowd/penlight.h"

namespace selvik {

/// The user's own penlight, in front of the camera, swaying with the crowd in the colour the user picked.
class MyPenlight : public Component {
public:
    void Initialize(Ref<MyPenlightData> data, PenlightColorSetting colorSetting);
};

/// The headset view's palette, gazed at.
class PenlightControl : public Component {
public:
    void Initialize(Ref<MyPenlight> penlight);
};

/// The flat views' palette of buttons.
class PenlightControl2D : public Component {
public:
    void Initialize(Ref<MyPenlight> penlight);
};

}  // namespace selvik
