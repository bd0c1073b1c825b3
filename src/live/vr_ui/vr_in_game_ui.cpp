/*
 * Fades the headset panel in and out by how far the eye camera looks down, and arranges its parts.
 * Start-up collects the alpha groups and hides the content; each update then reads the pitch and
 * moves a single alpha value, which ApplyAlpha passes on to the base image and the groups. Init
 * and SetButtonsPositions adapt the layout when the interaction interface or the seat-change
 * button is absent.
 */
#include "live/vr_ui/vr_in_game_ui.h"

#include <algorithm>

#include "live/gaze/rig_eye_camera.h"
#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void VRInGameUI::OnStart() {
    // Inactive groups are included, so one that is switched on later has the panel's alpha too.
    // Groups added after this point are not followed.
    for (auto* group : Owner().GetComponentsInChildren<UiGroup>(Inactive::Include)) canvasGroups.emplace_back(group);
    if (auto* root = rootObject.Get()) root->SetActive(false);
    ApplyAlpha(0);
    if (!eyeCamera) eyeCamera = RigEyeCamera();
}

void VRInGameUI::OnUpdate() {
    // Asked again on each update until the rig has a camera; the panel keeps its state until then.
    if (!eyeCamera) eyeCamera = RigEyeCamera();
    const auto* camera = eyeCamera.Get();
    if (!camera) return;
    // 0 is level, and looking down is positive.
    const float pitch = std::fmod(ToEuler(camera->transform.Rotation()).x + 360, 360.0f);
    // The share of the fade that this frame covers: 0.02 s / 0.2 s = 0.1, so ten such frames
    // complete it.
    const float step = Clock::Delta() / DURATION;
    // Adding 360 before the remainder keeps the pitch from being negative: looking up by 10
    // degrees gives 350, which is past the upper limit and hides the panel.
    if (pitch > SHOW_PITCH_FROM && pitch < SHOW_PITCH_TO && alpha < 1) {
        if (auto* root = rootObject.Get()) root->SetActive(true);
        ApplyAlpha(std::clamp(alpha + step, 0.0f, 1.0f));
    } else if ((pitch < SHOW_PITCH_FROM || pitch > SHOW_PITCH_TO) && alpha > 0) {
        ApplyAlpha(std::clamp(alpha - step, 0.0f, 1.0f));
        // The content stays active until the fade-out has ended; switching it off earlier would
        // cut the fade short.
        if (alpha <= 0.0001f)
            if (auto* root = rootObject.Get()) root->SetActive(false);
    }
}

void VRInGameUI::ApplyAlpha(float value) {
    alpha = value;
    if (auto* base = baseImage.Get()) base->SetAlpha(value);
    for (const auto& group : canvasGroups)
        if (auto* found = group.Get()) found->SetAlpha(value);
}

namespace {

/// Moves a part of the panel. One that the layout places keeps its box's offset, which the layout would otherwise
/// put back over the position before the panel is first drawn; its anchor is the middle, so the two agree.
void MoveTo(SceneObject& part, Vec3 position) {
    if (auto* box = part.GetComponent<Box>()) box->SetOffset({position.x, position.y});
    part.transform.SetLocalPosition(position);
}

}  // namespace

void VRInGameUI::Init(bool isShowInteractionUi) {
    if (isShowInteractionUi) return;
    if (auto* general = generalUiRoot.Get()) {
        const Vec3 position = general->transform.LocalPosition();
        // Only x is centred; height and depth stay as the scene set them.
        MoveTo(*general, {0, position.y, position.z});
    }
    if (auto* background = backgroundImage.Get()) background->SetWidth(backgroundImageWidthWhenNoInteractive);
    // Narrowed together with the image, so that the gaze does not hit the empty space beside it.
    if (auto* collider = baseImageCollider.Get()) collider->size.x = backgroundImageWidthWhenNoInteractive;
}

void VrUiButtonPositionSetter::SetButtonsPositions(bool isShowPositionChanger) {
    if (auto* recenter = delayedRecenter.Get())
        MoveTo(*recenter, isShowPositionChanger ? recenterUiPosDefault : recenterUiPosWhen3Button);
    if (auto* viewMode = viewModeChange.Get())
        MoveTo(*viewMode, isShowPositionChanger ? viewModeChangeUiPosDefault : viewModeChangeUiPosWhen3Button);
}

void LiveTotalHeartVR::Init3dUi() {
    if (auto* total = totalHeartUi.Get()) total->Init3dUi();
}

}  // namespace selvik
