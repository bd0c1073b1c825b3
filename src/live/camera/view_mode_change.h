#pragma once

#include "live/gaze/select_element.h"

namespace selvik {

/// The button that switches between the headset view and the swipe view during a visit. The switch runs on the
/// application object, since it tears down the controls that hold this button.
class ViewModeChange : public Component {
public:
    static constexpr char INFO_PANEL_PATH[] = "Prefabs/InGameUI/VRTo2DInfo";
    /// Below the venue, where the headset sees nothing of it while the panel asks to take the phone out.
    static constexpr Vec3 HIDDEN_RIG_POSITION{0, -10000, 0};
    static constexpr float HIDDEN_FAR_CLIP = 1000;
    static constexpr float INFO_PANEL_DISTANCE = 5;
    /// The switch to the swipe view comes by itself after this many seconds.
    static constexpr float SWITCH_TO_2D_SECONDS = 30;

    /// By the visit's view mode: from the headset to the swipe view, or from a flat view to the headset.
    static void Switch();
    static Task<> SwitchTo2D();
    static Task<> SwitchToVR();

private:
    void OnStart() override;

    /// The element on the same object when not set.
    Ref<SelectElement> selectButton;

    SELVIK_FIELDS(ViewModeChange, Component, selectButton)
};

}  // namespace selvik
