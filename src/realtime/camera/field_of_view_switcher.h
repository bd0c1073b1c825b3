#pragma once

#include "platform/render/view/camera.h"

namespace selvik {

/// Narrows the camera to the experiencer's field of view while the view is theirs, and widens it back after.
class FieldOfViewSwitcher : public Component {
public:
    /// Takes the camera on its object, and remembers the field of view that it has now.
    void Initialize();
    void SwitchExperiencer();
    void SwitchNormal();

private:
    Ref<Camera> target;
    /// In degrees.
    float originalFieldOfView = 0;
    float experiencerFieldOfView = 37;

    SELVIK_FIELDS(FieldOfViewSwitcher, Component, experiencerFieldOfView)
};

}  // namespace selvik
