/*
 * Routes touches and wheel turns to the handlers of scene objects. `HandleTouch` keeps a `Gesture`
 * for each touch id: `Press` chooses who is pressed, `Move` may turn the gesture into a drag, and
 * `Release` ends whatever is still open. The gestures, the input switch and the press listeners
 * share one `Dispatcher`. Nothing arrives before `StartPointerDispatch` has subscribed to the
 * input. The `UiInput` queries serve both this dispatch and other callers, so both judge by the
 * same rules.
 */
#include "platform/ui/pointer.h"

#include <map>

#include "platform/base/immortal.h"
#include "platform/base/listeners.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group.h"
#include "platform/ui/internal/dispatch.h"

namespace selvik {
namespace {

/// As a share of the screen's shorter side.
constexpr float DRAG_THRESHOLD = 0.018f;

// Held as `Ref`, since a handler may be gone by the time of a later event; `Send` and `IsLive`
// test for that.
template <class Handler>
using Handlers = std::vector<Ref<Handler>>;

/// One finger, from its press to its release.
struct Gesture {
    PointerEvent event;
    // Where the last drag event, or else the press, was. Small moves leave it alone, so they add
    // up until they pass the threshold.
    Vec2 reportedPosition{0};
    Ref<SceneObject> pressed;
    Handlers<IPressHandler> pressHandlers;
    Handlers<IDragHandler> dragHandlers;
};

struct Dispatcher {
    bool isEnabled = true;
    std::map<std::int64_t, Gesture> gestures;
    Listeners<SceneObject*> pressListeners;
};

Dispatcher& State() { return Immortal<Dispatcher>(); }

template <class Handler>
bool IsLive(const Ref<Handler>& handler) {
    // A handler interface is not itself a component, hence the cast across. A null pointer casts
    // to null and counts as not live.
    const auto* component = dynamic_cast<const Component*>(handler.Get());
    return component && component->IsActiveAndEnabled() && !component->IsBeingDestroyed();
}

template <class Handler>
Handlers<Handler> LiveHandlers(const SceneObject& object) {
    const auto all = object.GetComponents<Handler>();
    Handlers<Handler> live(all.begin(), all.end());
    std::erase_if(live, [](const auto& handler) { return !IsLive(handler); });
    return live;
}

template <class Handler>
Handlers<Handler> AcceptingHandlers(const SceneObject& object) {
    auto handlers = UiInput::IsInteractable(object) ? LiveHandlers<Handler>(object) : Handlers<Handler>();
    std::erase_if(handlers, [](const auto& handler) { return !handler->AcceptsPointer(); });
    return handlers;
}

template <class Handler>
void Send(const Handlers<Handler>& handlers, void (Handler::*call)(const PointerEvent&), const PointerEvent& event) {
    for (const auto& handler : handlers)
        if (handler) Guarded("Pointer", [&] { ((*handler).*call)(event); });
}

void Press(Gesture& gesture, Vec2 position) {
    SceneObject* hit = UiInput::HitTest(position);
    // Replaces the whole gesture, so nothing is left from an earlier use of the same id.
    gesture = {{.position = position, .pressPosition = position, .target = hit}, position};
    State().pressListeners.Notify(hit);
    gesture.pressed = UiInput::PressTarget(hit);
    // `pressed` stays set even if no handler accepts, so the press does not move on to an
    // ancestor.
    if (gesture.pressed) gesture.pressHandlers = AcceptingHandlers<IPressHandler>(*gesture.pressed);
    Send(gesture.pressHandlers, &IPressHandler::OnPress, gesture.event);
}

void BeginDrag(Gesture& gesture) {
    // Set before the search, so that handlers are asked once in a gesture. If none wants the drag,
    // later moves go to an empty list.
    gesture.event.isDragging = true;
    for (SceneObject* object = gesture.event.target.Get(); object; object = object->Parent()) {
        gesture.dragHandlers = AcceptingHandlers<IDragHandler>(*object);
        std::erase_if(gesture.dragHandlers, [&](const auto& handler) { return !handler->WantsDrag(gesture.event); });
        if (gesture.dragHandlers.empty()) continue;
        // Another object takes over, so the pressed one is released now. Emptying its list also
        // rules out a second release and a click. If the pressed object itself drags, its press
        // goes on until the finger lifts.
        if (gesture.pressed != object)
            Send(std::exchange(gesture.pressHandlers, {}), &IPressHandler::OnRelease, gesture.event);
        return Send(gesture.dragHandlers, &IDragHandler::OnDragBegin, gesture.event);
    }
}

void Release(Gesture& gesture, bool mayClick) {
    // Decided first, since a handler's release may change what is under the finger.
    Handlers<IPressHandler> clicked;
    if (mayClick && gesture.pressed &&
        gesture.pressed == UiInput::PressTarget(UiInput::HitTest(gesture.event.position)))
        clicked = AcceptingHandlers<IPressHandler>(*gesture.pressed);
    // Only those that got the press and have not been released may click, not one that was added
    // or began to accept since.
    std::erase_if(clicked,
                  [&](const auto& handler) { return std::ranges::count(gesture.pressHandlers, handler) == 0; });
    Send(std::exchange(gesture.pressHandlers, {}), &IPressHandler::OnRelease, gesture.event);
    Send(clicked, &IPressHandler::OnClick, gesture.event);
    Send(std::exchange(gesture.dragHandlers, {}), &IDragHandler::OnDragEnd, gesture.event);
    // After a release from `Move` the finger is still down. Without a target its further moves
    // find no one to drag, and the emptied lists allow no second release.
    gesture.event.target = nullptr;
}

void Move(Gesture& gesture) {
    auto& event = gesture.event;
    // Input to the canvas was switched off during the gesture, which ends it without a click.
    if (event.target && !UiInput::Reaches(event.target->GetOrAddComponent<Box>().GetCanvas()))
        return Release(gesture, false);
    // On a 1920 by 1080 screen this is 1080 * 0.018, about 19 pixels.
    const float threshold = std::min(Screen::Size().x, Screen::Size().y) * DRAG_THRESHOLD;
    if (!event.isDragging && glm::length(event.delta) > threshold) BeginDrag(gesture);
    if (!event.isDragging || event.delta == Vec2(0)) return;
    // Moved up only while dragging, so the first drag event carries the whole way from the press
    // and the content catches up with the finger.
    gesture.reportedPosition = event.position;
    if (!std::ranges::all_of(gesture.dragHandlers, IsLive<IDragHandler>)) return Release(gesture, false);
    Send(gesture.dragHandlers, &IDragHandler::OnDrag, event);
}

void HandleTouch(const Touch& touch) {
    Gesture& gesture = State().gestures[touch.id];
    if (touch.phase == Touch::Phase::Down) return Press(gesture, touch.position);
    gesture.event.position = touch.position;
    gesture.event.delta = touch.position - gesture.reportedPosition;
    if (touch.phase == Touch::Phase::Move) return Move(gesture);
    // Any phase other than a lift ends the gesture too, but without a click.
    Release(gesture, touch.phase == Touch::Phase::Up);
    State().gestures.erase(touch.id);
}

void HandleWheel(Vec2 position, Vec2 notches) {
    for (SceneObject* object = UiInput::HitTest(position); object; object = object->Parent())
        for (const auto& handler : AcceptingHandlers<IWheelHandler>(*object))
            if (handler->OnWheel(notches)) return;
}

}  // namespace

void StartPointerDispatch() {
    Input::OnTouch(HandleTouch);
    Input::OnWheel(HandleWheel);
}

bool UiInput::IsEnabled() { return State().isEnabled; }

void UiInput::SetEnabled(bool enabled) { State().isEnabled = enabled; }

bool UiInput::Reaches(const Canvas* canvas) { return canvas && (IsEnabled() || canvas->AlwaysTakesInput()); }

// One enabled group that is not interactable, on the object or any ancestor, decides; a group
// further in cannot override it. A disabled group has no say.
bool UiInput::IsInteractable(const SceneObject& object) {
    const auto* group = object.GetComponent<UiGroup>();
    if (group && group->IsEnabled() && !group->IsInteractable()) return false;
    return !object.Parent() || IsInteractable(*object.Parent());
}

SceneObject* UiInput::HitTest(Vec2 onScreen) {
    const auto canvases = Canvas::Shown();
    // The last canvas is tried first. One that input does not reach is passed over, so the touch
    // can hit what is behind it.
    for (Canvas* canvas : canvases | std::views::reverse)
        if (Box* hit = Reaches(canvas) ? canvas->HitTest(onScreen) : nullptr) return &hit->Owner();
    return nullptr;
}

// Asks for live handlers rather than accepting ones, so that a button that is not interactable
// keeps the press from its ancestors.
SceneObject* UiInput::PressTarget(SceneObject* hit) {
    while (hit && LiveHandlers<IPressHandler>(*hit).empty()) hit = hit->Parent();
    return hit;
}

bool UiInput::AcceptsPress(const SceneObject& object) { return !AcceptingHandlers<IPressHandler>(object).empty(); }

Subscription UiInput::OnAnyPress(std::function<void(SceneObject*)> listener) {
    return State().pressListeners.Add(std::move(listener));
}

}  // namespace selvik
