#pragma once

#include <functional>

#include "platform/scene/component.h"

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

/// A gaze button whose gauge fills while it is looked at, and which fires when the gauge is full.
class EyeSelectButtonWithGauge : public SelectElement, public IEyeSelectTarget {
public:
    void Select() override;
    void Unselect() override;
    /// Back to an empty gauge, whatever `isStay` says.
    void ResetGauge();
};

/// A plain button that fires its action on a click.
class ButtonClickElement : public SelectElement {};

}  // namespace selvik
