#pragma once

#include "core/broker/broker_message.h"
#include "platform/scene/component.h"
#include "platform/ui/pointer.h"

namespace selvik {

/// On an object of the flat interface: its drags turn the swipe camera, wherever that is.
class UIDragEventHandler : public Component, public IDragHandler {
public:
    /// With the pointer's screen position.
    struct OnBeginDragEvent : BrokerMessage<OnBeginDragEvent, Vec2> {
        Vec2 MousePos() const { return param1; }
    };
    struct OnDragEvent : BrokerMessage<OnDragEvent, Vec2> {
        Vec2 MousePos() const { return param1; }
    };

    void OnDragBegin(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
};

/// Turns the eye camera of the swipe view by dragging: a drag across the whole screen turns it by `moveRate` degrees,
/// and it looks at most `VIEW_LIMIT_ANGLE` degrees up or down.
class SwipeCamera : public Component {
public:
    enum class InputSource { UiDragEvent, InputSystem };

    static constexpr float VIEW_LIMIT_ANGLE = 60;
    /// Degrees for a drag across the screen's width or height.
    static constexpr float moveRate = 100;

    InputSource CurrentInputSource = InputSource::UiDragEvent;

    void BeginDrag(Vec2 mousePosition);
    void Drag(Vec2 mousePosition);

private:
    void OnStart() override;

    Vec3 mouseStartPosition{0};
    Vec3 initialCameraRotation{0};
};

}  // namespace selvik
