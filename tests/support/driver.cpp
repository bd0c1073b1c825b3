/*
 * Plays the user in tests: it finds elements on the shown canvases by their text or name path, and
 * pushes SDL events for mouse, keyboard and window into the queue. Nearly every action steps
 * frames afterwards, so that the program has handled it when the call returns. Waiting works by
 * stepping frames until a condition holds; when it fails, a picture is saved and an error lists
 * the visible texts. The last pointer position is kept between calls, since Release and Look act
 * where the previous action left off.
 */
#include "support/driver.h"

#include <fstream>

#include <SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/render/display.h"
#include "platform/render/screen.h"
#include "platform/render/window.h"
#include "platform/text/unicode.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer.h"

namespace selvik {
namespace {

// Adds a Box to an object that has none, so asking for the rectangle can change the object.
Rect VisibleRect(SceneObject& object) { return object.GetOrAddComponent<Box>().VisibleScreenRect(); }

/// The active objects of all canvases, from back to front.
std::vector<SceneObject*> ObjectsOnCanvases() {
    std::vector<SceneObject*> objects;
    for (Canvas* canvas : Canvas::Shown()) {
        // Callers measure the objects next, so the layout has to be up to date first.
        canvas->LayOut();
        canvas->Owner().Walk(Inactive::Skip, [&](SceneObject& object) { objects.push_back(&object); });
    }
    return objects;
}

std::string TextOf(const SceneObject& object) {
    const auto* label = object.GetComponent<Label>();
    // A disabled or fully transparent label counts as having no text, so that a search by text
    // passes it over.
    return label && label->IsEnabled() && label->Alpha() > 0 && label->GetColor().a > 0 ? label->Text() : "";
}

bool HasPath(const SceneObject* object, std::string_view path) {
    if (!object) return false;
    // A name may itself hold slashes.
    for (std::string_view name : {std::string_view(object->Name()),
                                  std::string_view(object->Name()).substr(0, object->Name().find("(Clone)"))}) {
        // An empty name ends every path but would use up none of it.
        if (name.empty() || !path.ends_with(name)) continue;
        const auto rest = path.substr(0, path.size() - name.size());
        if (rest.empty() || (rest.ends_with('/') && HasPath(object->Parent(), rest.substr(0, rest.size() - 1))))
            return true;
    }
    return false;
}

/// Those with that text ahead of those with that name, and each from front to back.
std::vector<SceneObject*> Matches(std::string_view element) {
    const auto objects = ObjectsOnCanvases();
    // An object whose text and name both match is entered twice, so the size counts matches and
    // not objects.
    std::vector<SceneObject*> found;
    for (const bool byText : {true, false})
        for (SceneObject* object : objects | std::views::reverse)
            if ((byText ? TextOf(*object) == element : HasPath(object, element)) && !VisibleRect(*object).IsEmpty())
                found.push_back(object);
    return found;
}

/// Why a tap on the object would do nothing; empty when it would act.
std::string Obstacle(SceneObject& object) {
    SceneObject* hit = UiInput::HitTest(VisibleRect(object).Center());
    if (!hit) return UiInput::IsEnabled() ? "nothing there takes a tap" : "input is switched off";
    SceneObject* target = UiInput::PressTarget(hit);
    // The hit may be a part of the object, or the object a part of what the press goes to. The
    // second case lets a test name a button by its label, even if the button's icon is what lies
    // under the finger.
    if (!hit->IsWithin(object) && !(target && object.IsWithin(*target)))
        return fmt::format("a tap on it goes to \"{}\"", hit->Name());
    if (!target) return "nothing there takes a tap";
    return UiInput::AcceptsPress(*target) ? "" : "it is disabled";
}

SceneObject* FindTappable(std::string_view element) {
    for (SceneObject* object : Matches(element))
        if (Obstacle(*object).empty()) return object;
    return nullptr;
}

void Push(SDL_Event event) {
    // A result of 0 means that an event filter dropped the event, which is not treated as an
    // error.
    if (SDL_PushEvent(&event) < 0) throw std::runtime_error(SDL_GetError());
}

// Screen positions count y from the bottom, SDL from the top. On a screen 1000 high, (20, 300)
// becomes (20, 700).
glm::ivec2 InWindow(Vec2 position) { return glm::floor(Vec2(position.x, Screen::Size().y - position.y)); }

void PushButton(Uint32 type, Vec2 position) {
    Push({.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = InWindow(position).x, .y = InWindow(position).y}});
}

void PushMotion(Vec2 position, Uint32 buttons = 0, glm::ivec2 by = {}) {
    const glm::ivec2 at = InWindow(position);
    // The relative motion is flipped in y for the same reason as the position.
    Push({.motion = {.type = SDL_MOUSEMOTION, .state = buttons, .x = at.x, .y = at.y, .xrel = by.x, .yrel = -by.y}});
}

}  // namespace

Driver::Driver(std::string journey) : journey(std::move(journey)) {
    if (!Window::IsOpen()) Window::Open("Selvik");
    Display::SetDrawsFrames(false);
}

SceneObject* Driver::Find(std::string_view element) const {
    const auto found = Matches(element);
    // Among several matches, one that a tap can reach is preferred. Otherwise the first is taken,
    // which is the frontmost with that text, or with that name if no text fits. A single match is
    // returned even when something covers it.
    if (found.size() > 1)
        if (SceneObject* reachable = FindTappable(element)) return reachable;
    return found.empty() ? nullptr : found.front();
}

bool Driver::SeesTextContaining(std::string_view part) const {
    return std::ranges::any_of(VisibleTexts(), [&](const std::string& text) { return text.find(part) != text.npos; });
}

bool Driver::CanTap(std::string_view element) const { return FindTappable(element) != nullptr; }

std::vector<std::string> Driver::VisibleTexts() const {
    std::vector<std::string> texts;
    for (SceneObject* object : ObjectsOnCanvases())
        if (auto text = TextOf(*object); !text.empty() && !VisibleRect(*object).IsEmpty())
            texts.push_back(std::move(text));
    return texts;
}

std::vector<std::string> Driver::Tappable() const {
    std::vector<std::string> names;
    for (SceneObject* object : ObjectsOnCanvases() | std::views::reverse)
        if (UiInput::PressTarget(object) && !VisibleRect(*object).IsEmpty() && Obstacle(*object).empty()) {
            auto text = TextOf(*object);
            names.push_back(text.empty() ? object->Name() : std::move(text));
        }
    return names;
}

Vec2 Driver::PositionOf(std::string_view element) { return VisibleRect(WaitFor(element)).Center(); }

void Driver::WaitUntil(std::string_view what, const std::function<bool()>& condition, double seconds) {
    if (StepUntil(condition, seconds)) return;
    // Saved before the error is composed, so that the folder it points to holds the picture.
    Save("failure");
    throw std::runtime_error(fmt::format("Waited in vain for {}. Visible: \"{}\". See build/pictures/{}.", what,
                                         fmt::join(VisibleTexts(), "\", \""), journey));
}

SceneObject& Driver::WaitFor(std::string_view element, double seconds) {
    WaitUntil(fmt::format("\"{}\"", element), [&] { return Sees(element); }, seconds);
    return *Find(element);
}

void Driver::WaitUntilGone(std::string_view element, double seconds) {
    WaitUntil(fmt::format("\"{}\" to go", element), [&] { return !Sees(element); }, seconds);
}

void Driver::Watch(std::string_view what, const std::function<bool()>& condition, double seconds) {
    const double end = Clock::RealTime() + seconds;
    // The condition given to the wait turns true by itself when the real time is up, so running
    // out of time does not throw here. The check below then decides.
    WaitUntil(what, [&] { return condition() || Clock::RealTime() >= end; }, 0);
    // ASSERT_TRUE records a failure and returns from this method alone; the caller's next line
    // still runs.
    ASSERT_TRUE(condition()) << what;
}

void Driver::Watch(double seconds) {
    const double end = Clock::RealTime() + seconds;
    WaitUntil("the time", [&] { return Clock::RealTime() >= end; }, 0);
}

void Driver::Tap(std::string_view element) {
    // It must also stand still, or the finger would lift beside something that is sliding in or growing.
    std::optional<Rect> place;
    double seenAt = 0;
    const auto isReady = [&] {
        SceneObject* object = FindTappable(element);
        // Keeps this look's rectangle and takes out the last one. An element that cannot be tapped
        // clears it, so the comparison starts anew when it comes back.
        const auto before = std::exchange(place, object ? std::optional(VisibleRect(*object)) : std::nullopt);
        // Two looks at the same moment would make anything seem to stand still, so time must have
        // passed between them.
        const bool hasTimePassed = std::exchange(seenAt, Clock::Time()) != Clock::Time();
        // The shifts of both corners are added: a slide of 0.6 between looks gives 1.2 and still
        // counts as moving.
        return place && before && hasTimePassed &&
               glm::distance(place->min, before->min) + glm::distance(place->max, before->max) < 1;
    };
    try {
        WaitUntil(fmt::format("\"{}\" to take a tap", element), isReady);
    } catch (const std::runtime_error& error) {
        SceneObject* object = Find(element);
        // With no obstacle left, the element could be tapped but never passed the test for
        // standing still.
        const auto reason = object ? Obstacle(*object) : "it is not visible";
        throw std::runtime_error(
            fmt::format("{} Cause: {}.", error.what(), reason.empty() ? "it keeps moving" : reason));
    }
    // The place is the one from the look that ended the wait.
    TapAt(place->Center());
}

void Driver::TapAt(Vec2 position) {
    Press(position);
    Release();
}

void Driver::Drag(Vec2 from, Vec2 to) {
    constexpr int STEPS = 12;
    Press(from);
    // Moves in twelve equal steps with a frame after each, so the program sees a path and not a
    // jump: a drag by 240 goes 20 at a time.
    for (int step = 1; step <= STEPS; ++step) MoveTo(Lerp(from, to, static_cast<float>(step) / STEPS));
    // The pointer rests before it lifts, so the release does not follow straight on a movement.
    StepSeconds(0.3);
    Release();
}

void Driver::Drag(std::string_view element, Vec2 by) {
    const Vec2 from = PositionOf(element);
    Drag(from, from + by);
}

void Driver::Wheel(std::string_view element, Vec2 notches) {
    // The wheel event is pushed without a position, so a motion first brings the pointer over the
    // element.
    PushMotion(pointer = PositionOf(element));
    Push({.wheel = {.type = SDL_MOUSEWHEEL, .preciseX = notches.x, .preciseY = notches.y}});
    StepFrames();
}

void Driver::Look(Vec2 by) {
    // The right button is marked as held and the movement is given as relative. The stored pointer
    // stays where it was, so repeated calls report the same position with a new shift.
    PushMotion(pointer, SDL_BUTTON_RMASK, by);
    StepFrames();
}

void Driver::Press(Vec2 position) {
    // The position is stored for Release, which takes none. The frame step puts press and release
    // into different frames.
    PushButton(SDL_MOUSEBUTTONDOWN, pointer = position);
    StepFrames();
}

void Driver::MoveTo(Vec2 position) {
    PushMotion(pointer = position);
    StepFrames();
}

void Driver::Release() {
    PushButton(SDL_MOUSEBUTTONUP, pointer);
    StepFrames();
}

void Driver::Type(std::string_view text) {
    if (!Input::IsEnteringText()) throw std::runtime_error(fmt::format("Nothing has the keyboard for \"{}\".", text));
    for (const char32_t codePoint : Unicode::ToCodePoints(text)) {
        // Starts zeroed, which matters because copy adds no terminator: the last byte stays zero.
        // One code point takes at most four bytes in UTF-8, so it fits the event's buffer.
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        Unicode::ToUtf8(std::u32string(1, codePoint)).copy(event.text.text, sizeof event.text.text - 1);
        Push(event);
    }
    StepFrames();
}

void Driver::TapAndType(std::string_view element, std::string_view text) {
    WaitUntil(fmt::format("\"{}\" to take a tap", element), [&] { return CanTap(element); });
    // Unlike Tap and Type, this steps no frame between the press, the release and the text, so the
    // program finds them all in the queue at once. That is also why it cannot check first that
    // something has the keyboard: the tap that should give it is still waiting.
    const Vec2 position = PositionOf(element);
    PushButton(SDL_MOUSEBUTTONDOWN, position);
    PushButton(SDL_MOUSEBUTTONUP, pointer = position);
    for (const char32_t codePoint : Unicode::ToCodePoints(text)) {
        SDL_Event event{.text = {.type = SDL_TEXTINPUT}};
        Unicode::ToUtf8(std::u32string(1, codePoint)).copy(event.text.text, sizeof event.text.text - 1);
        Push(event);
    }
    StepFrames();
}

void Driver::Compose(const std::string& text) {
    // The caret stands at the end and counts code points, not bytes: "né" has three bytes but
    // gives 2.
    const auto caret = static_cast<Sint32>(Unicode::ToCodePoints(text).size());
    // The event carries a pointer, and whoever handles it is to release the text with SDL_free, so
    // it gets a copy from SDL's own allocator.
    Push({.editExt = {.type = SDL_TEXTEDITING_EXT, .text = SDL_strdup(text.c_str()), .start = caret}});
    StepFrames();
}

void Driver::PressKey(Key key, bool shift) {
    // In the order of `Key`.
    constexpr SDL_Keycode CODES[] = {SDLK_ESCAPE, SDLK_RETURN, SDLK_TAB, SDLK_BACKSPACE, SDLK_DELETE,
                                     SDLK_LEFT,   SDLK_RIGHT,  SDLK_UP,  SDLK_DOWN,      SDLK_HOME,
                                     SDLK_END,    SDLK_a,      SDLK_c,   SDLK_x,         SDLK_v};
    // Control is held for SelectAll and every key after it in the enum, so a new key without
    // Control has to go before it, with its code at the same index above.
    const auto modifiers = static_cast<Uint16>((shift ? KMOD_LSHIFT : 0) | (key >= Key::SelectAll ? KMOD_LCTRL : 0));
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        Push({.key = {.type = type, .keysym = {.sym = CODES[static_cast<int>(key)], .mod = modifiers}}});
        StepFrames();
    }
}

void Driver::PressDebugKey() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP})
        Push({.key = {.type = type,
                      .state = static_cast<Uint8>(type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED),
                      .keysym = {.scancode = SDL_SCANCODE_F12, .sym = SDLK_F12}}});
    // Both events are queued before the first step, unlike in PressKey, which steps after each.
    StepFrames(2);
}

void Driver::SetFocus(bool hasFocus) {
    const Uint8 change = hasFocus ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
    // This only tells the program of a change; the real window keeps the focus it has.
    Push({.window = {.type = SDL_WINDOWEVENT, .event = change}});
    StepFrames();
}

Pixels Driver::Capture() const { return Display::Capture(); }

// Takes a whole picture for one pixel. To compare many points of the same frame, call Capture
// once.
Color Driver::ColorAt(Vec2 position) const { return Capture().At(InWindow(position).x, InWindow(position).y); }

void Driver::Save(std::string_view name) {
    const auto folder = ProgramFolder().parent_path().parent_path() / "pictures" / journey;
    // The first picture of a driver clears out those of earlier runs. A second driver with the
    // same journey therefore removes the first one's pictures.
    if (savedCount == 0) std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The count rises before it is used, so names begin at 01 and sort in the order of saving, as
    // in "03-failure.png".
    std::ofstream(folder / fmt::format("{:02}-{}.png", ++savedCount, name), std::ios::binary) << EncodePng(Capture());
}

}  // namespace selvik
