/*
 * Switches the face between expressions and fades the morphs from one to the next. `Change` does
 * what happens at once, such as textures, shader values and objects, and notes the time; `Step`
 * derives the weights from the time passed since. Requests come by `ChangeExpression`, which drops
 * echoes, or from a timeline, during which the frame update leaves the stepping alone.
 */
#include "presentation/avatar/face/expression_presenter.h"

#include "platform/base/clock.h"
#include "presentation/avatar/find_if_unset.h"

namespace selvik {
namespace {

constexpr double SETTLING_SECONDS = 5;
/// The same request within this time is an echo. Rounding must not make one of a request that comes exactly then.
constexpr double REPEAT_SECONDS = EXPRESSION_CHANGE_INTERVAL - 0.1 - 1e-4;

void ShowObjects(const ExpressionSetting::Expression& expression, bool isShown) {
    for (const auto& object : expression.expressionObjects)
        if (object) object->SetActive(isShown);
}

}  // namespace

void ExpressionPresenter::OnCreate() {
    FindIfUnset(*this, blendShapeChanger);
    FindIfUnset(*this, eyelidPresenter);
    FindIfUnset(*this, mouthPresenter);
    FindIfUnset(*this, avatarTextureChanger);
    FindIfUnset(*this, expressionSetting);
}

void ExpressionPresenter::OnStart() { startedTime = Clock::Time(); }

void ExpressionPresenter::OnUpdate() {
    // Once set, it stays set.
    initialized |= Clock::Time() > startedTime + SETTLING_SECONDS;
    if (!timelineEnabled) Step(Clock::Time());
}

void ExpressionPresenter::ChangeExpression(int index) {
    expressionSetting->GetExpression(index);
    const double now = Clock::Time();
    // An echo does not renew the time, so a request repeated in each frame still gets through once
    // the interval has passed.
    if (index == lastIndex && now - changeExpressionLastTime < REPEAT_SECONDS) return;
    changeExpressionLastTime = now;
    lastIndex = index;
    // The request has been noted by now, so the same one soon afterwards counts as an echo even
    // though nothing was shown.
    if (timelineEnabled || !initialized) return;
    Change(index, currentExpression, now);
    Step(now);
}

void ExpressionPresenter::ChangeAutoEyeBlink(bool shouldAutoEyeBlink) {
    shouldAutoEyeBlink ? eyelidPresenter->ResetBlinkTime(0) : eyelidPresenter->ParkBlink();
}

void ExpressionPresenter::SetTimelineEnabled() {
    timelineEnabled = true;
    eyelidPresenter->ResetBlinkTime(0);
}

// A change noted at 90 on the timeline, with the frame's clock at 30, would make the elapsed time
// -60; the limit makes it 0.
void ExpressionPresenter::SetTimelineDisabled() {
    timelineEnabled = false;
    eyelidPresenter->ResetBlinkTime(Clock::Time());
    // The change below may be filtered out, and a time of the timeline's clock may lie ahead of the frame's.
    changedTime = std::min(changedTime, Clock::Time());
    ChangeExpression(0);
}

// Has no filter for echoes. Without a previous index it fades from the expression on show.
void ExpressionPresenter::ChangeExpressionByTimeline(int index, std::optional<int> previousIndex, double startTime) {
    if (initialized) Change(index, previousIndex.value_or(currentExpression), startTime);
}

void ExpressionPresenter::Change(int index, int previousIndex, double time) {
    auto& current = expressionSetting->GetExpression(index);
    auto& last = expressionSetting->GetExpression(previousIndex);
    currentExpression = index;
    lastExpression = previousIndex;
    changedTime = time;

    if (avatarTextureChanger) {
        // The old expression is undone before the new one is applied, here and for the values and
        // objects below. An object that both list would otherwise end up hidden.
        avatarTextureChanger->ResetTexture(last.textureSettings);
        avatarTextureChanger->ChangeTexture(current.textureSettings);
    }
    for (auto& value : last.shaderFloatValues) value.ResetValue();
    for (auto& value : current.shaderFloatValues) value.ChangeValue();
    ShowObjects(last, false);
    ShowObjects(current, true);
    eyelidPresenter->SetShape(current.eyelidBlendShape, last.eyelidBlendShape, true);
}

void ExpressionPresenter::Step(double time) {
    constexpr float LENGTH = BlendShapeChanger::DefaultAnimationTime;
    // `time` must be on the same clock as the time given to `Change`.
    const auto elapsed = static_cast<float>(time - changedTime);
    const auto& current = expressionSetting->GetExpression(currentExpression);
    const auto& last = expressionSetting->GetExpression(lastExpression);

    blendShapeChanger->CrossFade(current.eyebrowBlendShape, last.eyebrowBlendShape, LENGTH, elapsed);
    eyelidPresenter->UpdateShape(elapsed);
    mouthPresenter->ChangeShape(current.mouthBlendShape, last.mouthBlendShape, elapsed);
    // For a repeated expression both sets are the same, and fading would drop them to 0 and raise
    // them again. The fade-in comes second, so that a morph in both sets ends at its new weight,
    // not at 0.
    if (currentExpression != lastExpression) {
        blendShapeChanger->FadeOut(last.extraBlendShape, LENGTH, elapsed);
        blendShapeChanger->FadeIn(current.extraBlendShape, LENGTH, elapsed);
    }
    // Blinking takes the time itself, not the time since the change.
    eyelidPresenter->UpdateBlink(time);
}

}  // namespace selvik
