#pragma once

#include <vector>

#include "live/hearts/total_heart_ui.h"
#include "platform/physics/box_collider.h"
#include "platform/ui/box.h"
#include "platform/ui/group.h"
#include "platform/ui/image.h"

namespace selvik {

/// The headset view's panel below the line of sight, shown while the user looks down at it.
class VRInGameUI : public Component {
public:
    /// Seconds from hidden to shown, and back.
    static constexpr float DURATION = 0.2f;
    /// Degrees below the horizon between which the panel shows; at exactly either nothing changes.
    static constexpr float SHOW_PITCH_FROM = 15;
    static constexpr float SHOW_PITCH_TO = 90;

    /// Without the interaction interface, the general buttons move to the middle of a narrower panel.
    void Init(bool isShowInteractionUi);

    float Alpha() const { return alpha; }

    /// The panel's content, switched off while hidden.
    Ref<SceneObject> rootObject;
    /// The group of the general buttons: leave, seat change, recenter, view mode.
    Ref<SceneObject> generalUiRoot;
    Ref<Box> backgroundImage;
    float backgroundImageWidthWhenNoInteractive = 0;
    /// Its alpha is the panel's visibility.
    Ref<Image> baseImage;
    /// Catches the gaze over the panel.
    Ref<BoxCollider> baseImageCollider;
    /// The eye camera; left empty, the rig's is taken.
    Ref<SceneObject> eyeCamera;

private:
    void OnStart() override;
    void OnUpdate() override;
    void ApplyAlpha(float value);

    std::vector<Ref<UiGroup>> canvasGroups;
    float alpha = 0;

    SELVIK_FIELDS(VRInGameUI, Component, rootObject, generalUiRoot, backgroundImage,
                  backgroundImageWidthWhenNoInteractive, baseImage, baseImageCollider, eyeCamera)
};

/// Lays out the panel's buttons with or without the seat-change button.
class VrUiButtonPositionSetter : public Component {
public:
    void SetButtonsPositions(bool isShowPositionChanger);

    /// The objects of the recenter and the view-mode buttons.
    Ref<SceneObject> delayedRecenter;
    Ref<SceneObject> viewModeChange;
    // Local positions: beside the seat-change button, and in its place when there is none.
    Vec3 recenterUiPosDefault{0};
    Vec3 viewModeChangeUiPosDefault{0};
    Vec3 recenterUiPosWhen3Button{0};
    Vec3 viewModeChangeUiPosWhen3Button{0};

private:
    SELVIK_FIELDS(VrUiButtonPositionSetter, Component, delayedRecenter, viewModeChange, recenterUiPosDefault,
                  viewModeChangeUiPosDefault, recenterUiPosWhen3Button, viewModeChangeUiPosWhen3Button)
};

/// The heart total on the headset view's panel.
class LiveTotalHeartVR : public Component {
public:
    void Init3dUi();

    Ref<TotalHeartUI> totalHeartUi;

private:
    SELVIK_FIELDS(LiveTotalHeartVR, Component, totalHeartUi)
};

}  // namespace selvik
