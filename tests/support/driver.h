#pragma once

#include "platform/input/input.h"
#include "platform/render/pixels.h"
#include "platform/scene/scene_object.h"
#include "support/frames.h"

namespace selvik {

/// Uses the app as a person would: it finds what is visible, and acts through the window's own events. Frames are drawn
/// only when their pixels are asked for.
///
/// An element is named by the text of a label, or else by the end of its object's path ("Footer/Profile"; "(Clone)" may
/// be left out). Of several, the frontmost that a touch can reach is meant. An action waits until its element is there
/// and, for a tap, reachable and enabled. When that never happens it throws, which fails the test with a list of the
/// visible texts and a picture.
class Driver {
public:
    /// Opens the window. Pictures go to build/pictures/JOURNEY, which is emptied when the first is saved.
    explicit Driver(std::string journey);

    /// None when it is not visible now.
    SceneObject* Find(std::string_view element) const;
    bool Sees(std::string_view element) const { return Find(element) != nullptr; }
    bool SeesTextContaining(std::string_view part) const;
    /// Whether a tap on it would reach an enabled handler now.
    bool CanTap(std::string_view element) const;
    /// From back to front, covered or not.
    std::vector<std::string> VisibleTexts() const;
    /// What a tap would reach and act on now, front first: each by its text, or else by its object's name.
    std::vector<std::string> Tappable() const;
    /// The middle of what is visible of it.
    Vec2 PositionOf(std::string_view element);

    /// `seconds` is the frame time that may pass at full speed; see `StepUntil`.
    void WaitUntil(std::string_view what, const std::function<bool()>& condition, double seconds = PATIENCE);
    SceneObject& WaitFor(std::string_view element, double seconds = PATIENCE);
    void WaitUntilGone(std::string_view element, double seconds = PATIENCE);
    /// Steps frames no faster than the machine's clock, on which the development server's room and scripted show run,
    /// and fails the test unless `condition` holds within that many of its seconds.
    void Watch(std::string_view what, const std::function<bool()>& condition, double seconds = 5);
    /// Lets that much of the machine's time pass.
    void Watch(double seconds);

    void Tap(std::string_view element);
    /// Whatever is there. Like all positions, it is in screen pixels from the bottom left.
    void TapAt(Vec2 position);
    /// With a pause before the finger lifts, so that nothing is flung.
    void Drag(Vec2 from, Vec2 to);
    void Drag(std::string_view element, Vec2 by);
    void Wheel(std::string_view element, Vec2 notches);
    /// With the right mouse button, which turns the head.
    void Look(Vec2 by);

    // The parts of a gesture. Each takes one frame.
    void Press(Vec2 position);
    void MoveTo(Vec2 position);
    void Release();

    /// Into whatever has the keyboard.
    void Type(std::string_view text);
    /// A tap and keys that follow it so closely that the window system hands them over together, as on a busy
    /// machine: all in one frame.
    void TapAndType(std::string_view element, std::string_view text);
    /// Shows `text` as the input method's unfinished input.
    void Compose(const std::string& text);
    void PressKey(Key key, bool shift = false);
    void PressBack() { PressKey(Key::Escape); }
    /// F12, which opens the developer's options panel while the setting allows it.
    static void PressDebugKey();
    void SetFocus(bool hasFocus);

    Pixels Capture() const;
    Color ColorAt(Vec2 position) const;
    /// As NN-NAME.png, numbered in order.
    void Save(std::string_view name);

private:
    static constexpr double PATIENCE = 3;

    std::string journey;
    int savedCount = 0;
    Vec2 pointer{0};
};

}  // namespace selvik
