#pragma once

#include <optional>

#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace selvik {

/// Tells whether the pointer is pressed on its object.
class MouseInput : public Component, public IPressHandler {
public:
    bool IsButtonPressed() const { return buttonPressedEventData.has_value(); }
    /// Of the press that is going on.
    const std::optional<PointerEvent>& ButtonPressedEventData() const { return buttonPressedEventData; }

private:
    void OnPress(const PointerEvent& event) override { buttonPressedEventData = event; }
    void OnRelease(const PointerEvent&) override { buttonPressedEventData.reset(); }

    std::optional<PointerEvent> buttonPressedEventData;
};

}  // namespace selvik
