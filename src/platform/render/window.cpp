/*
 * Brings up the SDL window with its OpenGL ES 3.0 context, feeds SDL's events into the frames and
 * takes it all down again. Opening starts the video driver, creates window and context, applies
 * the stored screen settings, and hooks the event pump to the frame's input phase. A missing
 * display, window or context closes what exists and throws a WindowError. The window lives in
 * ScreenState, the context and the frame hook in one immortal OpenWindow, so Close can also run
 * after a partial open.
 */
#include "platform/render/window.h"

#include <fmt/format.h>

#include "platform/base/immortal.h"
#include "platform/input/internal/events.h"
#include "platform/render/display.h"
#include "platform/render/internal/gl.h"
#include "platform/render/internal/screen_state.h"
#include "platform/render/main_loop.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

constexpr int SMALLEST_SIDE = 240;

struct OpenWindow {
    SDL_GLContext context = nullptr;
    CompositeDisposable systems;
};

// The message is formatted before the close, as the reason may point into SDL's error text, which
// closing can clear.
[[noreturn]] void Fail(std::string_view problem, std::string_view reason, std::string_view remedy) {
    const auto message = fmt::format("{} ({}). {}", problem, reason, remedy);
    Window::Close();
    throw WindowError(message);
}

void StartVideo() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // SDL's own search for a display would print complaints, and then settle for a window that nobody can see.
    const bool hasDisplay = SDL_getenv("SDL_VIDEODRIVER") || SDL_getenv("DISPLAY") || SDL_getenv("WAYLAND_DISPLAY");
    // SDL_VIDEODRIVER in the environment outranks this hint, so an explicit offscreen stays in
    // force; with WAYLAND_DISPLAY set, X11 is only the second try.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, SDL_getenv("WAYLAND_DISPLAY") ? "wayland,x11" : "x11",
                            SDL_HINT_DEFAULT);
    if (!hasDisplay || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        Fail("There is no display", hasDisplay ? SDL_GetError() : "DISPLAY is not set",
             "Start it from a desktop, or set SDL_VIDEODRIVER=offscreen.");
}

void HandleWindowEvent(const SDL_WindowEvent& event) {
    if (event.event == SDL_WINDOWEVENT_EXPOSED) Display::RequestRedraw();
    if (event.event == SDL_WINDOWEVENT_FOCUS_GAINED) Frame::SetPaused(false);
    if (event.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        InputEvents::CancelTouches();
        Frame::SetPaused(true);
    }
}

void PumpEvents() {
    Display::StartTiming();
    InputEvents::BeginFrame();
    for (SDL_Event event; SDL_PollEvent(&event);) {
        if (event.type == SDL_QUIT) MainLoop::RequestQuit();
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
        InputEvents::Handle(event);
    }
}

}  // namespace

void Window::Open(const std::string& title) {
    auto& screen = ScreenState::Get();
    auto& open = Immortal<OpenWindow>();
    StartVideo();
    screen.isOffscreen = SDL_GetCurrentVideoDriver() == std::string_view("offscreen");

    // SDL reads these attributes when it creates the window and context, so they have to be set
    // first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const auto channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    screen.window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, screen.size.x, screen.size.y,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
    if (screen.window) open.context = SDL_GL_CreateContext(screen.window);
    // A failed window leaves the context null as well, so this one test catches both failures.
    if (!open.context)
        Fail("OpenGL ES 3.0 is not available", SDL_GetError(), "Install a graphics driver, such as libgl1-mesa-dri.");
    gl::SetHasContext(true);
    SDL_GL_SetSwapInterval(1);

    SDL_SetWindowMinimumSize(screen.window, SMALLEST_SIDE, SMALLEST_SIDE);
    Screen::Resize(screen.size);
    Screen::SetFullScreen(screen.isFullScreen);
    Screen::SetNeverSleep(screen.neverSleeps);
    SDL_ShowWindow(screen.window);
    // Text entry keeps it on; see `Input::BeginTextEntry`.
    SDL_StartTextInput();
    // Hooked up only now, so no frame pumps events for a window that failed to open.
    open.systems.Add(Frame::On(Frame::Phase::Input, PumpEvents));
    Display::RequestRedraw();
}

bool Window::IsOpen() { return gl::HasContext(); }

void Window::Close() {
    auto& open = Immortal<OpenWindow>();
    open.systems.Dispose();
    // Cleared before the offscreen return, so that the window counts as closed even where it and
    // its context are kept.
    gl::SetHasContext(false);
    // With no desktop to restore, the driver stays loaded, or a leak check would take its globals for nameless leaks.
    if (ScreenState::Get().isOffscreen) return;
    // The context goes before its window, and each pointer is nulled as it is taken, so a second
    // call finds nothing to delete.
    if (open.context) SDL_GL_DeleteContext(std::exchange(open.context, nullptr));
    if (auto* window = std::exchange(ScreenState::Get().window, nullptr)) SDL_DestroyWindow(window);
    SDL_Quit();
}

}  // namespace selvik
