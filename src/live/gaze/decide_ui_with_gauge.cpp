/*
 * Draws a gaze button from a single progress value: the sprites, the tints and the gauge's fill
 * all follow from it. Image references that are empty are skipped.
 */
#include "live/gaze/decide_ui_with_gauge.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void DecideUIWithGauge::ShowProgress(float progress) {
    const bool isDecided = progress >= 1;
    if (auto* face = baseImage.Get()) {
        face->SetSprite(isDecided ? decideSprite : baseSprite);
        face->SetColor(isDecided ? decideColor : baseColor);
    }
    if (auto* info = infoImage.Get()) info->SetSprite(isDecided ? decidedInfoSprite : baseInfoSprite);
    if (auto* gauge = circleImage.Get()) gauge->SetFill(progress);
}

void DecideUIWithGauge::ShowInfo(bool isShown) {
    if (auto* info = infoImage.Get()) info->Owner().SetActive(isShown);
}

void DecideUIWithGauge::Pulse() {
    auto* scaler = rootScaler.Get();
    // A pulse under way is left to finish, since a second one would fight it over the same scale.
    if (!scaler || !pulse.IsDone()) return;
    pulse = Sequence(*this)
                .Append(Tweens::Scale(*scaler, PULSE_SCALE, ANIMATION_DURATION))
                .Append(Tweens::Scale(*scaler, 1, ANIMATION_DURATION));
}

}  // namespace selvik
