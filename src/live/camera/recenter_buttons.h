#pragma once

#include "live/gaze/select_element.h"

namespace selvik {

/// The headset panel's recenter button: the user looks straight ahead for a moment, then the view turns to the front.
class DelayedRecenter : public Component {
public:
    static constexpr float DELAY_SECONDS = 3;

    bool IsRequested() const { return isRequested; }

private:
    void OnStart() override;
    void select();
    /// On the rig, which outlives nothing that this needs but the button.
    Routine RecenterLater();

    /// The gaze button on the same object when not set.
    Ref<EyeSelectButtonWithGauge> selectButton;
    bool isRequested = false;

    SELVIK_FIELDS(DelayedRecenter, Component, selectButton)
};

/// The flat interface's recenter button, which turns the view to the front at once.
class RecenterUI : public Component {
private:
    void OnStart() override;

    /// The element on the same object when not set.
    Ref<SelectElement> selectButton;

    SELVIK_FIELDS(RecenterUI, Component, selectButton)
};

}  // namespace selvik
