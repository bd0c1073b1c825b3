#include "presentation/avatar/face/eyelid_presenter.h"

#include <random>

#include "presentation/avatar/find_if_unset.h"

namespace selvik {
namespace {

constexpr float FULL = BlendShapeChanger::FULL;

float RandomBetween(float min, float max) {
    static std::minstd_rand generator(std::random_device{}());
    return Lerp(min, max, std::uniform_real_distribution<float>()(generator));
}

}  // namespace

void EyelidPresenter::OnCreate() {
    FindIfUnset(*this, blinkSetting);
    FindIfUnset(*this, blendShapeChanger);
    FindIfUnset(*this, expressionSetting);
    FindIfUnset(*this, avatarRendererReference);
}

bool EyelidPresenter::ForbidsBlink(const BlendShapeSetting& shape) const {
    return blinkSetting->IsNoBlink(shape, *avatarRendererReference);
}

bool EyelidPresenter::IsHalfOpenEye() const {
    return blinkSetting->IsHalfOpenEye(currentBlendShape, *avatarRendererReference);
}

void EyelidPresenter::SetShape(const BlendShapeSetting& current, const std::optional<BlendShapeSetting>& last,
                               bool withBlink) {
    noBlink = !withBlink || ForbidsBlink(current) || (last && ForbidsBlink(*last));
    blendShapeChanger->ResetShape(currentBlendShape);
    if (noBlink) {
        currentBlendShape = current;
        lastBlendShape = last.value_or(current);
        nextBlendShape.reset();
        blendShapeChanger->ResetShape(blinkSetting->blinkBlendShape);
    } else {
        // Nothing would end a cross-fade that is cut short here, and it would hold off every blink.
        if (std::exchange(crossFading, false)) blendShapeChanger->ResetShape(lastBlendShape);
        nextBlendShape = current;
    }
}

void EyelidPresenter::UpdateShape(float time) {
    if (!noBlink) return;
    blendShapeChanger->CrossFade(currentBlendShape, lastBlendShape, BlendShapeChanger::DefaultAnimationTime, time);
    crossFading = time <= BlendShapeChanger::DefaultAnimationTime;
    // A blink that is closing, or parked, shows the last shape, and must not bring back the one that has faded out.
    if (!crossFading) lastBlendShape = currentBlendShape;
}

void EyelidPresenter::UpdateBlink(double time) {
    if (blinkState == BlinkState::None) {
        if (time - startBlinkingTime >= blinkInterval) {
            blinkInterval = RandomBetween(blinkSetting->minBlinkIntervalSeconds, blinkSetting->maxBlinkIntervalSeconds);
            startBlinkingTime = time;
        }
        if (nextBlendShape) startBlinkingTime = time;
    }
    if (blinkState == BlinkState::None || blinkState == BlinkState::Closed) TakeWaitingShape();
    if (!ForbidsBlink(currentBlendShape) && !crossFading) Blink(time - startBlinkingTime);
}

void EyelidPresenter::ParkBlink() {
    // A blink that begins at the end of time never gets anywhere. One that is under way has to end first.
    constexpr double NEVER = std::numeric_limits<float>::max();
    if (blinkState != BlinkState::None) UpdateBlink(NEVER);
    // A blink that a shape without blinking has cut off does not end by itself.
    blinkState = BlinkState::None;
    UpdateBlink(NEVER);
}

void EyelidPresenter::TakeWaitingShape() {
    if (!nextBlendShape) return;
    lastBlendShape = std::exchange(currentBlendShape, *nextBlendShape);
    nextBlendShape.reset();
}

void EyelidPresenter::Blink(double elapsed) {
    if (!std::exchange(initialized, true))
        currentBlendShape = lastBlendShape = expressionSetting->GetDafaultExpression().eyelidBlendShape;

    const auto& setting = *blinkSetting;
    const auto weightAt = [&](double seconds, float length) {
        const double progress = length > 0 ? std::max(0.0, seconds / length) : 0;
        return setting.blinkAnimationCurve.Evaluate(static_cast<float>(progress)) * FULL;
    };
    const auto show = [&](BlinkState state, const BlendShapeSetting& shape, float closed) {
        blinkState = state;
        blendShapeChanger->SetWeight(shape, FULL - closed);
        blendShapeChanger->SetWeight(setting.blinkBlendShape, closed);
    };

    const double opening = elapsed - setting.eyeClosingSeconds - setting.eyeClosedSeconds;
    if (elapsed <= setting.eyeClosingSeconds) {
        show(BlinkState::Closing, lastBlendShape, weightAt(elapsed, setting.eyeClosingSeconds));
        return;
    }
    // Also after the closed phase, which a long frame can skip.
    blendShapeChanger->ResetShape(lastBlendShape);
    if (opening <= 0) {
        show(BlinkState::Closed, lastBlendShape, FULL);
    } else if (opening <= setting.eyeOpeningSeconds) {
        show(BlinkState::Opening, currentBlendShape, FULL - weightAt(opening, setting.eyeOpeningSeconds));
    } else {
        show(BlinkState::None, currentBlendShape, 0);
        lastBlendShape = currentBlendShape;
    }
}

}  // namespace selvik
