#pragma once

#include <functional>
#include <string>

#include "platform/base/ref.h"
#include "platform/math/rect.h"

namespace selvik {

/// One step of a finger, or of the mouse while its left button is down.
struct Touch {
    enum class Phase { Down, Move, Up, Cancel };

    Phase phase;
    std::int64_t id;
    Vec2 position;
};

/// The keys that edit text. The last four stand for their shortcuts.
enum class Key { Escape, Enter, Tab, Backspace, Delete, Left, Right, Up, Down, Home, End, SelectAll, Copy, Cut, Paste };

struct KeyPress {
    Key key;
    bool shift = false;
    bool control = false;
};

/// What the keyboard types into.
class ITextReceiver {
public:
    virtual void OnText(std::string_view text) = 0;
    /// What the input method holds that is not yet committed; empty when that is over. `caret` is a byte offset in it.
    virtual void OnComposition(std::string_view text, std::size_t caret) = 0;
    /// Also when the key repeats.
    virtual void OnKey(const KeyPress& press) = 0;
    /// Another receiver has taken the keyboard.
    virtual void OnKeyboardLost() {}

protected:
    ~ITextReceiver() = default;
};

/// The raw input of the window, whatever the interface makes of it. Positions are on the screen.
namespace Input {

// Each `Was` holds for the frame in which it happened.
bool WasPressed();
bool WasReleased();
bool IsHeld();
/// Escape, unless text is being entered.
bool WasBackPressed();
/// F12, the developer's key for the debug options, even while text is being entered.
bool WasDebugKeyPressed();
/// Of the latest touch, or of the mouse.
Vec2 PointerPosition();

/// While it is off, a second finger is ignored.
void SetMultiTouch(bool isOn);

Subscription OnTouch(std::function<void(const Touch&)> listener);
/// `notches` is positive away from the user and to the right.
Subscription OnWheel(std::function<void(Vec2 position, Vec2 notches)> listener);

/// Gives `receiver` the keyboard and the input method until it ends that, another one takes them, or it is destroyed.
void BeginTextEntry(Ref<ITextReceiver> receiver);
/// Does nothing unless `receiver` has the keyboard.
void EndTextEntry(const ITextReceiver& receiver);
bool IsEnteringText();
/// Tells the input method where to show its candidates.
void SetCaretArea(const Rect& onScreen);

/// Empty without a window.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

}  // namespace Input
}  // namespace selvik
