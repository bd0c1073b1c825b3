#pragma once

#include "platform/tween/tween.h"
#include "platform/ui/group.h"

namespace selvik {

/// Fades a panel of the headset view in while the user looks its way, and out again when the user looks away.
class VRUIGazingActivator : public Component {
public:
    static constexpr float FADE_DURATION = 0.3f;

    bool IsShowing() const { return isShowing; }

    Ref<UiGroup> canvasGroup;
    /// Its forward is the way that the panel faces.
    Ref<SceneObject> targetTransform;
    /// The eye camera; left empty, the rig's is taken.
    Ref<SceneObject> cameraTransform;
    /// The cosine of the angle from the panel's direction within which it shows; 0.9 is about 25.8 degrees.
    float activeUiDot = 0.9f;

private:
    void OnStart() override;
    void OnUpdate() override;
    void FadeTo(float alpha);

    bool isShowing = false;
    Tween currentTween;

    SELVIK_FIELDS(VRUIGazingActivator, Component, canvasGroup, targetTransform, cameraTransform, activeUiDot)
};

}  // namespace selvik
