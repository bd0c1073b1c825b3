/*
 * Puts the viewer at the four places of a greeting by moving the scene's AudienceRoot and
 * recentring the camera rig. The default and end places are set at once; the waiting and turn
 * places are set in the callback of a fade-out, which then fades back in. Without a fader those
 * two moves still happen, only without the black. Without a root the viewer is not moved.
 */
#include "live/greeting/greeting_audience_position_controller.h"

#include "live/audience/audience_root.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/greeting/greeting_fader.h"
#include "platform/scene/search.h"
#include "platform/scene/transform.h"
#include "platform/tween/tweens.h"
#include "presentation/lights/image_fader.h"

namespace selvik {
namespace {

void Recenter(Vec3 angle) {
    if (const auto& rig = MobileCameraRig::Instance) rig->Recenter(angle);
}

void Place(const Ref<AudienceRoot>& root, Vec3 position, Vec3 recenterAngle) {
    if (!root) return;
    root->GetTransform().SetPosition(position);
    Recenter(recenterAngle);
}

}  // namespace

void GreetingAudiencePositionController::MoveToDefaultPosition(const GreetingParam& param) {
    auto* root = FindComponent<AudienceRoot>();
    if (!root) return;
    root->GetTransform().SetRotation(param.defaultRotation);
    Recenter(param.defaultRecenterAngle);
    root->GetTransform().SetPosition(param.defaultPosition);
}

void GreetingAudiencePositionController::MoveToWaitingPosition(const GreetingParam& param) {
    const Ref<AudienceRoot> root = FindComponent<AudienceRoot>();
    const Ref<ImageFader> fader = GreetingViewFader();
    if (!fader) {
        Place(root, param.waitingPosition, param.waitingRecenterAngle);
        return;
    }
    // The callback runs after this method has returned, so it holds its own copy of param rather
    // than the caller's reference.
    fader->FadeOut(WAITING_FADE_SECONDS, [root, fader, param] {
        Place(root, param.waitingPosition, param.waitingRecenterAngle);
        // The fader is tested again because it may have gone with its scene during the fade.
        if (fader) fader->FadeIn(WAITING_FADE_SECONDS);
    });
}

void GreetingAudiencePositionController::MoveToMyTurnPosition(const GreetingParam& param) {
    const Ref<AudienceRoot> root = FindComponent<AudienceRoot>();
    const Ref<ImageFader> fader = GreetingViewFader();
    if (!root) return;
    // The visible step covers half the way: from x = 0 to a turn place at x = 4 it heads for 2. It
    // takes 0.6 s and the fade 0.75 s, so the step is meant to be over before the black is
    // complete.
    const auto halfway = (root->GetTransform().Position() + param.myTurnPosition) * 0.5f;
    const auto step = Tweens::Position(root->Owner(), halfway, MY_TURN_MOVE_SECONDS);
    const auto arrive = [root, param, step] {
        // A step still running would go on writing its own position over the final one. This
        // matters most without a fader, where arrive runs right after the step has begun.
        step.Kill();
        Place(root, param.myTurnPosition, param.myTurnRecenterAngle);
    };
    if (!fader) {
        arrive();
        return;
    }
    fader->FadeOut(MY_TURN_FADE_SECONDS, [arrive, fader] {
        arrive();
        if (fader) fader->FadeIn(MY_TURN_FADE_SECONDS);
    });
}

void GreetingAudiencePositionController::MoveToEndPosition(const GreetingParam& param) {
    Place(FindComponent<AudienceRoot>(), param.endPosition, param.endRecenterAngle);
}

}  // namespace selvik
