#pragma once

#include "platform/streams/subject.h"
#include "platform/ui/box.h"
#include "platform/ui/group.h"
#include "platform/ui/widgets/control.h"

namespace selvik {

/// Lets at most one of the toggles below its object be on.
class ToggleGroup final : public Component {
public:
    /// Whether a tap may switch off the one that is on.
    bool AllowsNone() const { return allowsNone; }

private:
    bool allowsNone = false;

    SELVIK_FIELDS(ToggleGroup, Component, allowsNone)
};

/// A switch, a check box or, below a `ToggleGroup`, one of several choices.
class Toggle : public Control {
public:
    bool IsOn() const { return isOn.Get(); }
    void SetOn(bool value);

    /// The state now, and after every change.
    Observable<bool> Values() const { return isOn; }
    /// Only what a tap on it has changed.
    Observable<bool> UserChanges() const { return userChanges; }

protected:
    void OnEnable() override;

private:
    void OnClick(const PointerEvent&) override;
    void Change(bool value, bool isAnimated);
    /// From 0 for off to 1 for on.
    void Show(float progress);

    ObservableValue<bool> isOn;
    /// Seen while it is on.
    Ref<UiGroup> mark;
    /// Slides from the left of its parent to the right.
    Ref<Box> knob;

    Subject<bool> userChanges;
    float shown = 0;
    Tween slide;

    SELVIK_FIELDS(Toggle, Control, isOn, mark, knob)
};

}  // namespace selvik
