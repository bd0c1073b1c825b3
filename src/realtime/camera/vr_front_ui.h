#pragma once

#include "platform/scene/component.h"

namespace selvik {

/// Keeps a world-space panel, such as a dialog, floating ahead of the VR camera, and catching up as the head turns.
class VRFrontUI : public Component {
public:
    void SetTargetTransform(Ref<SceneObject> target) { targetTransform = target; }
    /// Puts it where it is heading at once, for a panel that should appear in front of the eyes.
    void SnapToTarget();

private:
    void OnLateUpdate() override;

    Ref<SceneObject> targetTransform;
    /// In metres ahead of the target.
    float distance = 2;
    /// The share of the way that it goes in a second.
    float lerpFactor = 1;

    SELVIK_FIELDS(VRFrontUI, Component, targetTransform, distance, lerpFactor)
};

}  // namespace selvik
