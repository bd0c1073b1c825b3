/*
 * Keeps a toggle's value, look and group in step. `SetOn` and a tap both go through `Change`,
 * which sets the value at once while the look may still be sliding. A tap then also emits
 * `userChanges`.
 */
#include "platform/ui/widgets/toggle.h"

#include "platform/tween/tweens.h"

namespace selvik {

void Toggle::SetOn(bool value) { Change(value, false); }

void Toggle::OnEnable() {
    Control::OnEnable();
    Show(IsOn() ? 1 : 0);
}

void Toggle::OnClick(const PointerEvent&) {
    const auto* group = Owner().GetComponentInParent<ToggleGroup>();
    if (IsOn() && group && !group->AllowsNone()) return;
    const bool value = !IsOn();
    Change(value, true);
    userChanges.Emit(value);
}

void Toggle::Change(bool value, bool isAnimated) {
    constexpr float SLIDE_SECONDS = 0.15f;
    if (value == IsOn()) return;
    // The others go off before this one goes on, so its own change is announced last. Switching
    // off looks up no group, which ends the recursion.
    if (const auto* group = value ? Owner().GetComponentInParent<ToggleGroup>() : nullptr)
        for (Toggle* other : group->Owner().GetComponentsInChildren<Toggle>(Inactive::Include))
            if (other->Owner().GetComponentInParent<ToggleGroup>() == group) other->Change(false, isAnimated);

    const float end = value ? 1 : 0;
    slide.Kill();
    if (isAnimated) {
        slide = Tweens::Value(*this, shown, end, SLIDE_SECONDS, [this](float progress) { Show(progress); });
    } else {
        Show(end);
    }
    isOn.Set(value);
}

void Toggle::Show(float progress) {
    shown = progress;
    if (mark) mark->SetAlpha(progress);
    if (knob) knob->SetAnchor({progress, 0.5f});
}

}  // namespace selvik
