#pragma once

#include <vector>

#include "live/gaze/select_element.h"

namespace selvik {

/// The seat-change button: moves the user's root to the venue's next seat in turn.
class PositionChanger : public Component {
public:
    /// Two positions this close are the same seat.
    static constexpr float SAME_SEAT_DISTANCE = 0.00001f;

    /// With the root that it moves; counts from the seat where the root stands, or from the first.
    void Initialize(SceneObject& rootTransform);

    SelectElement* SelectButton() const { return selectButton.Get(); }
    int CurrentIndex() const { return currentIndex; }

private:
    /// The element on the same object when not set.
    Ref<SelectElement> selectButton;
    int currentIndex = 0;

    SELVIK_FIELDS(PositionChanger, Component, selectButton)
};

}  // namespace selvik
