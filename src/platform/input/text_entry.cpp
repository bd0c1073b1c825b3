#include <vector>

#include "platform/base/immortal.h"
#include "platform/input/input.h"
#include "platform/input/internal/events.h"
#include "platform/render/internal/screen_state.h"
#include "platform/text/unicode.h"

namespace selvik {
namespace {

struct Binding {
    SDL_Keycode code;
    Key key;
    bool needsControl = false;
};

constexpr Binding BINDINGS[] = {
    {SDLK_ESCAPE, Key::Escape},  {SDLK_AC_BACK, Key::Escape},    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_TAB, Key::Tab},           {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},  {SDLK_LEFT, Key::Left},         {SDLK_RIGHT, Key::Right},
    {SDLK_UP, Key::Up},          {SDLK_DOWN, Key::Down},         {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},        {SDLK_a, Key::SelectAll, true}, {SDLK_c, Key::Copy, true},
    {SDLK_x, Key::Cut, true},    {SDLK_v, Key::Paste, true},
};

struct TextEntry {
    Ref<ITextReceiver> receiver;
};

Ref<ITextReceiver>& Receiver() { return Immortal<TextEntry>().receiver; }

bool HasWindow() { return ScreenState::Get().window != nullptr; }

void SendKey(const SDL_Keysym& pressed) {
    const bool control = pressed.mod & KMOD_CTRL;
    for (const auto& binding : BINDINGS)
        if (binding.code == pressed.sym && (control || !binding.needsControl))
            Receiver()->OnKey({binding.key, (pressed.mod & KMOD_SHIFT) != 0, control});
}

void SendComposition(std::string_view text, int codePointsBeforeCaret) {
    const auto before = Unicode::ToCodePoints(text).substr(0, static_cast<std::size_t>(codePointsBeforeCaret));
    Receiver()->OnComposition(text, std::min(Unicode::ToUtf8(before).size(), text.size()));
}

/// Makes the input method forget what it holds. Stopping text input also empties the queue of the text that waits in
/// it, so everything that waits is kept aside meanwhile and put back in its order.
void RestartTextInput() {
    std::vector<SDL_Event> waiting;
    for (SDL_Event chunk[64];;) {
        const int count = SDL_PeepEvents(chunk, 64, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (count <= 0) break;
        waiting.insert(waiting.end(), chunk, chunk + count);
    }
    SDL_StopTextInput();
    SDL_StartTextInput();
    SDL_PeepEvents(waiting.data(), static_cast<int>(waiting.size()), SDL_ADDEVENT, 0, 0);
}

}  // namespace

bool InputEvents::HandleTextEntry(const SDL_Event& event) {
    const std::unique_ptr<char, decltype(&SDL_free)> longText(
        event.type == SDL_TEXTEDITING_EXT ? event.editExt.text : nullptr, SDL_free);
    // The receiver may have been destroyed without a word. Text input stays on all the same: see `BeginTextEntry`.
    if (!Receiver()) return false;
    switch (event.type) {
        case SDL_KEYDOWN:
            SendKey(event.key.keysym);
            return true;
        case SDL_TEXTINPUT:
            Receiver()->OnText(event.text.text);
            return true;
        case SDL_TEXTEDITING:
            SendComposition(event.edit.text, event.edit.start);
            return true;
        case SDL_TEXTEDITING_EXT:
            SendComposition(longText.get(), event.editExt.start);
            return true;
        default:
            return false;
    }
}

// Text input is never switched off while the window is open. The window system turns keys into text as they are
// fetched, so a key that is fetched with the tap that gives a field the keyboard would otherwise type nothing; and
// switching text input off also throws away the text that is already waiting.
void Input::BeginTextEntry(Ref<ITextReceiver> receiver) {
    const auto previous = std::exchange(Receiver(), receiver);
    if (previous == receiver) return;
    if (previous) previous->OnKeyboardLost();
    if (!HasWindow()) return;
    // What the input method still holds is the previous one's.
    if (previous) RestartTextInput();
    if (!SDL_IsTextInputActive()) SDL_StartTextInput();
}

void Input::EndTextEntry(const ITextReceiver& receiver) {
    if (Receiver().Get() != &receiver) return;
    Receiver() = nullptr;
    if (HasWindow()) RestartTextInput();
}

bool Input::IsEnteringText() { return static_cast<bool>(Receiver()); }

void Input::SetCaretArea(const Rect& onScreen) {
    if (!HasWindow()) return;
    const Vec2 density = InputEvents::PixelDensity();
    const glm::ivec2 topLeft = Vec2(onScreen.min.x, Screen::Size().y - onScreen.max.y) / density;
    const glm::ivec2 size = onScreen.Size() / density;
    const SDL_Rect area{topLeft.x, topLeft.y, size.x, size.y};
    SDL_SetTextInputRect(&area);
}

std::string Input::ClipboardText() {
    if (!HasWindow()) return "";
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Input::SetClipboardText(const std::string& text) {
    if (HasWindow()) SDL_SetClipboardText(text.c_str());
}

}  // namespace selvik
