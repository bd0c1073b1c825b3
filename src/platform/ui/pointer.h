#pragma once

#include <functional>

#include "platform/base/ref.h"
#include "platform/math/math.h"

// A touch goes to the frontmost box that has a handler or a graphic that blocks input, and from there up through its
// ancestors to the first object with a handler of the right kind. All such handlers of that object get it.

namespace selvik {

class Canvas;
class SceneObject;

/// Positions are on the screen; `Box::ScreenToLocal` converts them.
struct PointerEvent {
    Vec2 position{0};
    Vec2 pressPosition{0};
    /// Since the last drag event, or since the press.
    Vec2 delta{0};
    /// It has moved too far for a tap.
    bool isDragging = false;
    /// What was hit by the press.
    Ref<SceneObject> target;
};

class IPointerHandler {
public:
    /// One that says no still swallows a press, but lets drags and the wheel go on to its ancestors.
    virtual bool AcceptsPointer() const { return true; }

protected:
    ~IPointerHandler() = default;
};

class IPressHandler : public virtual IPointerHandler {
public:
    virtual void OnPress(const PointerEvent&) {}
    /// After every press: when the finger lifts, or when another object takes it over as a drag.
    virtual void OnRelease(const PointerEvent&) {}
    /// After the release, when the finger lifts over the same object.
    virtual void OnClick(const PointerEvent&) {}

protected:
    ~IPressHandler() = default;
};

class IDragHandler : public virtual IPointerHandler {
public:
    /// Asked as a drag begins, when `delta` shows its direction. Saying no passes it on to the ancestors.
    virtual bool WantsDrag(const PointerEvent&) const { return true; }
    virtual void OnDragBegin(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) = 0;
    virtual void OnDragEnd(const PointerEvent&) {}

protected:
    ~IDragHandler() = default;
};

class IWheelHandler : public virtual IPointerHandler {
public:
    /// `notches` is positive away from the user and to the right. Giving false passes it on to the ancestors.
    virtual bool OnWheel(Vec2 notches) = 0;

protected:
    ~IWheelHandler() = default;
};

namespace UiInput {

/// The switch for all canvases, except those that always take input.
bool IsEnabled();
void SetEnabled(bool enabled);
/// Whether the switch lets input through to that canvas.
bool Reaches(const Canvas* canvas);

/// False inside a group that is not interactable.
bool IsInteractable(const SceneObject& object);
/// What a touch at that point would hit.
SceneObject* HitTest(Vec2 onScreen);
/// The object whose press handlers a touch on `hit` is for, whether or not they accept it.
SceneObject* PressTarget(SceneObject* hit);
/// Whether a press on that very object would reach a handler.
bool AcceptsPress(const SceneObject& object);

/// Tells of every press, with what it hit if anything, ahead of the handlers.
Subscription OnAnyPress(std::function<void(SceneObject* hit)> listener);

}  // namespace UiInput
}  // namespace selvik
