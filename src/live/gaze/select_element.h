#pragma once

#include <functional>

#include "live/gaze/decide_ui_with_gauge.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// What the gaze can select.
class IEyeSelectTarget {
public:
    virtual ~IEyeSelectTarget() = default;

    /// Every frame while it is looked at.
    virtual void Select() = 0;
    /// Once, when the gaze leaves it.
    virtual void Unselect() = 0;
};

/// An action of the interface, pressed by gaze in the headset view and by a tap in the flat views. The component that
/// owns the action sets it when it starts.
class SelectElement : public Component {
public:
    std::function<void()> SelectedAction;
};

/// A gaze button whose gauge fills while it is looked at, and which fires when the gauge is full: once, until the gaze
/// leaves it or its owner resets it.
class EyeSelectButtonWithGauge : public SelectElement, public IEyeSelectTarget {
public:
    void Select() override;
    void Unselect() override;
    /// Back to an empty gauge, whatever `isStay` says.
    void ResetGauge();

    float Progress() const { return progress; }

    Ref<DecideUIWithGauge> decideGauge;
    /// Seconds of gaze that fire it.
    float duration = 1;
    /// A button that has fired stays full and decided until it is reset.
    bool isStay = false;

private:
    void OnStart() override;
    /// Unless it stays full.
    void ResetGaugeIfNotStaying();
    void ShowProgress(float value);

    float selectingTime = 0;
    float progress = 0;

    SELVIK_FIELDS(EyeSelectButtonWithGauge, Component, decideGauge, duration, isStay)
};

/// A plain button that fires its action on a click.
class ButtonClickElement : public SelectElement {
public:
    Ref<Button> button;

private:
    void OnStart() override;

    SELVIK_FIELDS(ButtonClickElement, Component, button)
};

}  // namespace selvik
