/*
 * Turns SDL events into touches, wheel turns and flags that hold for one frame. `Handle` sorts the
 * events, and mouse and fingers both pass through `Report`, which alone changes the set of held
 * touches and notifies the touch listeners. Positions are in screen pixels with y upwards from the
 * bottom. `BeginFrame` clears the flags, so it has to run before the frame's events are handled,
 * or their presses are lost.
 */
#include "platform/input/input.h"

#include <set>

#include "platform/base/immortal.h"
#include "platform/base/listeners.h"
#include "platform/input/internal/events.h"
#include "platform/render/internal/screen_state.h"

namespace selvik {
namespace {

constexpr std::int64_t MOUSE = -1;

struct InputState {
    Listeners<const Touch&> touchListeners;
    Listeners<Vec2, Vec2> wheelListeners;
    std::set<std::int64_t> held;
    Vec2 position{0};
    bool allowsMultiTouch = true;
    bool wasPressed = false;
    bool wasReleased = false;
    bool wasBackPressed = false;
    bool wasDebugKeyPressed = false;
};

InputState& State() { return Immortal<InputState>(); }

// Keeps each touch in order: a second Down of a held id is dropped, as is a Move, Up or Cancel of
// one that is not held, such as a mouse hovering. The state changes before the listeners run, so
// one that asks `Input` sees this event included. A Cancel ends the touch without setting
// `wasReleased`.
void Report(Touch::Phase phase, std::int64_t id, Vec2 position) {
    auto& state = State();
    if (phase == Touch::Phase::Down) {
        // A finger refused here never enters `held`, so its later moves and its release are
        // ignored as well, even once the first finger is gone.
        if (!state.allowsMultiTouch && !state.held.empty()) return;
        if (!state.held.insert(id).second) return;
    } else if (!state.held.contains(id)) {
        return;
    }
    if (phase == Touch::Phase::Up || phase == Touch::Phase::Cancel) state.held.erase(id);
    state.wasPressed |= phase == Touch::Phase::Down;
    state.wasReleased |= phase == Touch::Phase::Up;
    state.position = position;
    state.touchListeners.Notify({phase, id, position});
}

void ReportMouse(Touch::Phase phase, int x, int y) {
    // Half a unit moves the point to the middle of its cell. At density 2 on a screen 800 high, y
    // = 0 becomes 1 from the top, so 799 from the bottom.
    const Vec2 fromTop = (Vec2(x, y) + 0.5f) * InputEvents::PixelDensity();
    // Stored before `Report`, which drops hovering moves, so that the wheel and `PointerPosition`
    // still follow a mouse with no button down.
    State().position = {fromTop.x, Screen::Size().y - fromTop.y};
    Report(phase, MOUSE, State().position);
}

void ReportFinger(Touch::Phase phase, const SDL_TouchFingerEvent& finger) {
    // SDL gives finger positions as fractions of the window, from the top.
    Report(phase, finger.fingerId, Vec2(finger.x, 1 - finger.y) * Screen::Size());
}

}  // namespace

Vec2 InputEvents::PixelDensity() {
    glm::ivec2 size;
    SDL_GetWindowSize(ScreenState::Get().window, &size.x, &size.y);
    // The lower bound of 1 avoids a division by zero when the window reports no size.
    return Screen::Size() / Vec2(glm::max(size, 1));
}

void InputEvents::BeginFrame() {
    State().wasPressed = State().wasReleased = State().wasBackPressed = State().wasDebugKeyPressed = false;
    ReadMotionSensors();
}

void InputEvents::Handle(const SDL_Event& event) {
    using enum Touch::Phase;
    // Before text entry, which would take it as a key of its own; the key types nothing.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12) {
        State().wasDebugKeyPressed |= !event.key.repeat;
        return;
    }
    if (HandleTextEntry(event)) return;
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            return ReportMouse(event.type == SDL_MOUSEBUTTONDOWN ? Down : Up, event.button.x, event.button.y);
        case SDL_MOUSEMOTION:
            // A right drag turns the head, and the Move below still goes out, reaching listeners
            // only while the left button is held.
            if (event.motion.state & SDL_BUTTON_RMASK)
                TurnHead(Vec2(event.motion.xrel, -event.motion.yrel) * PixelDensity());
            return ReportMouse(Move, event.motion.x, event.motion.y);
        case SDL_MOUSEWHEEL:
            return State().wheelListeners.Notify(State().position, {event.wheel.preciseX, event.wheel.preciseY});
        case SDL_FINGERDOWN:
            return ReportFinger(Down, event.tfinger);
        case SDL_FINGERMOTION:
            return ReportFinger(Move, event.tfinger);
        case SDL_FINGERUP:
            return ReportFinger(Up, event.tfinger);
        case SDL_KEYDOWN:
            State().wasBackPressed |=
                !event.key.repeat && (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK);
    }
}

void InputEvents::CancelTouches() {
    // Iterates over a copy, because `Report` erases each id from `held`.
    for (const auto id : std::set(State().held)) Report(Touch::Phase::Cancel, id, State().position);
}

bool Input::WasPressed() { return State().wasPressed; }

bool Input::WasReleased() { return State().wasReleased; }

bool Input::IsHeld() { return !State().held.empty(); }

bool Input::WasBackPressed() { return State().wasBackPressed; }

bool Input::WasDebugKeyPressed() { return State().wasDebugKeyPressed; }

Vec2 Input::PointerPosition() { return State().position; }

void Input::SetMultiTouch(bool isOn) { State().allowsMultiTouch = isOn; }

Subscription Input::OnTouch(std::function<void(const Touch&)> listener) {
    return State().touchListeners.Add(std::move(listener));
}

Subscription Input::OnWheel(std::function<void(Vec2, Vec2)> listener) {
    return State().wheelListeners.Add(std::move(listener));
}

}  // namespace selvik
