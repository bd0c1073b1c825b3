/*
 * Shares the mouth between the vowels of lip sync and the mouth of the current expression.
 * `BlendLip` and `ChangeShape` write through the same changer and are kept apart by two flags:
 * `isSpeaking` holds off the cross-fade, and `isBlending` holds off the return of the closed
 * shape. `SetRepeatingMouthShapes` heeds neither flag.
 */
#include "presentation/avatar/face/mouth_presenter.h"

#include <cmath>

#include "presentation/avatar/find_if_unset.h"

namespace selvik {

void MouthPresenter::OnCreate() {
    FindIfUnset(*this, lipSyncSetting);
    FindIfUnset(*this, expressionSetting);
    FindIfUnset(*this, blendShapeChanger);
}

void MouthPresenter::ResetShape() {
    if (expressionSetting) currentClosedShape = expressionSetting->GetDafaultExpression().mouthBlendShape;
}

void MouthPresenter::BlendLip(LipInfo lipInfo) {
    if (!isLipSyncEnabled || !lipSyncSetting) return;
    blendShapeChanger->SetWeight(lipSyncSetting->blendShapeSettingA, lipInfo.WeightA);
    blendShapeChanger->SetWeight(lipSyncSetting->blendShapeSettingI, lipInfo.WeightI);
    blendShapeChanger->SetWeight(lipSyncSetting->blendShapeSettingU, lipInfo.WeightU);
    blendShapeChanger->SetWeight(lipSyncSetting->blendShapeSettingE, lipInfo.WeightE);
    blendShapeChanger->SetWeight(lipSyncSetting->blendShapeSettingO, lipInfo.WeightO);
    isSpeaking = lipInfo.IsSpeakingVowel();
    if (isSpeaking) {
        blendShapeChanger->ResetShape(currentClosedShape);
    } else if (!isBlending) {
        blendShapeChanger->SetWeight(currentClosedShape, BlendShapeChanger::FULL);
    }
}

void MouthPresenter::ChangeShape(const BlendShapeSetting& current, const BlendShapeSetting& last, float time) {
    constexpr float LENGTH = BlendShapeChanger::DefaultAnimationTime;
    // The step past `LENGTH` makes `current` the closed shape, so it takes one more call with the
    // same shape to clear the flag.
    isBlending = current != currentClosedShape;
    if (!isBlending) return;
    blendShapeChanger->ResetShape(currentClosedShape);
    if (!isSpeaking) blendShapeChanger->CrossFade(current, last, LENGTH, time);
    // Happens during speech too, so that silence brings back the new mouth and not the old one.
    if (time > LENGTH) currentClosedShape = current;
}

void MouthPresenter::SetRepeatingMouthShapes(const BlendShapeSetting& first, const BlendShapeSetting& second,
                                             float speed, float currentTime) {
    if (!(speed > 0)) return;
    // With a `speed` of 2, time 3 gives phase 1 in period 1, which is odd: `second` fades out and
    // `first` fades in.
    const float phase = std::fmod(currentTime, speed);
    // Counted from the phase, so that rounding cannot put the two in different periods.
    const bool isEven = std::fmod(std::round((currentTime - phase) / speed), 2.0f) == 0;
    blendShapeChanger->FadeOut(isEven ? first : second, speed, phase);
    blendShapeChanger->FadeIn(isEven ? second : first, speed, phase);
}

}  // namespace selvik
