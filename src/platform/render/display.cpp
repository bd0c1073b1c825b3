/*
 * Draws the screen layers from back to front at the end of a frame, if one of them or the window's
 * size has changed, and records how long frames take. Everything is kept in one `Compositor`,
 * whose subscription calls `EndFrame` in the draw phase. Drawing goes to the window or to an
 * offscreen picture; `DrawLayers` sets which, and `BindScreen` follows it.
 */
#include "platform/render/display.h"

#include <chrono>
#include <map>

#include "platform/base/immortal.h"
#include "platform/render/internal/gl.h"
#include "platform/render/internal/screen_state.h"
#include "platform/render/main_loop.h"
#include "platform/scene/frame.h"

namespace selvik {
namespace {

using std::chrono::steady_clock;

constexpr std::size_t KEPT_TIMINGS = 60;

void EndFrame();

struct Compositor {
    // Sorted by depth; layers of equal depth keep the order in which they were added.
    std::multimap<Display::Depth, IScreenLayer*> layers;
    /// Stands in for the window when there is no real one, whose size could not change, and for a capture.
    std::optional<gl::Framebuffer> picture;
    // Stays as the last `DrawLayers` set it.
    bool drawsIntoPicture = false;
    bool drawsFrames = true;
    bool isRedrawRequested = false;
    Vec2 drawnSize{0};
    std::int64_t drawnFrames = 0;
    steady_clock::time_point frameStart;
    Subscription system = Frame::On(Frame::Phase::Draw, EndFrame);
};

Compositor& State() { return Immortal<Compositor>(); }

void UpdateLayers() {
    for (const auto& [depth, layer] : State().layers) layer->Update();
}

// Clears the request as it reads it, so `EndFrame` asks this last: while frames are off or the
// window is minimized, the request waits. `|=` does not stop at the first yes, so every layer is
// asked.
bool NeedsRedraw() {
    bool isNeeded = std::exchange(State().isRedrawRequested, false) || State().drawnSize != Screen::Size();
    for (const auto& [depth, layer] : State().layers) isNeeded |= layer->NeedsRedraw();
    return isNeeded;
}

void DrawLayers(bool intoPicture) {
    auto& state = State();
    state.drawsIntoPicture = intoPicture;
    // Set before `BindScreen`, which takes the viewport from it.
    state.drawnSize = Screen::Size();
    const glm::ivec2 size = state.drawnSize;
    if (intoPicture && (!state.picture || state.picture->Size() != size)) state.picture.emplace(size);
    Display::BindScreen();
    // Clearing obeys the scissor and the depth mask, which earlier drawing may have left set.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    for (const auto& [depth, layer] : state.layers) {
        if (depth == Display::Depth::Scene) glClear(GL_DEPTH_BUFFER_BIT);
        layer->Draw();
        // A layer may have bound a framebuffer of its own.
        Display::BindScreen();
    }
}

void EndFrame() {
    UpdateLayers();
    if (!gl::HasContext()) return;
    auto& screen = ScreenState::Get();
    const bool isMinimized = SDL_GetWindowFlags(screen.window) & SDL_WINDOW_MINIMIZED;
    // The last frame is not drawn: the window is about to close, and a first picture of a venue, whose shaders are
    // made as it draws, can take a good part of a second.
    const bool draws = State().drawsFrames && !isMinimized && !MainLoop::IsQuitRequested() && NeedsRedraw();
    const auto drawStart = steady_clock::now();
    if (draws) {
        DrawLayers(screen.isOffscreen);
        // There is nothing to swap offscreen, so this waits for the GPU, which also puts its work
        // into the timing.
        screen.isOffscreen ? glFinish() : SDL_GL_SwapWindow(screen.window);
        ++State().drawnFrames;
    }
    using Milliseconds = std::chrono::duration<float, std::milli>;
    // Frames that draw nothing are recorded too, with a second number near zero.
    if (screen.timings.size() == KEPT_TIMINGS) screen.timings.erase(screen.timings.begin());
    screen.timings.push_back(
        {Milliseconds(drawStart - State().frameStart).count(), Milliseconds(steady_clock::now() - drawStart).count()});
}

}  // namespace

// The layer must outlive the returned subscription, as just its address is kept. The captured
// iterator stays valid while other layers come and go.
Subscription Display::AddLayer(Depth depth, IScreenLayer& layer) {
    RequestRedraw();
    return Subscription([entry = State().layers.emplace(depth, &layer)] {
        State().layers.erase(entry);
        RequestRedraw();
    });
}

void Display::BindScreen() {
    if (State().drawsIntoPicture) return State().picture->Bind();
    const glm::ivec2 size = State().drawnSize;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
}

void Display::RequestRedraw() { State().isRedrawRequested = true; }

// Draws whether or not anything changed, and does not count as a drawn frame. The answer of
// `NeedsRedraw` is stored back as a request, because drawing here updates `drawnSize` and would
// hide a resize from the next frame.
Pixels Display::Capture() {
    if (!gl::HasContext()) throw std::logic_error("there is no window to capture");
    UpdateLayers();
    // The window has not seen what this draws.
    State().isRedrawRequested = NeedsRedraw();
    DrawLayers(true);
    Pixels pixels = State().picture->Read();
    // Blending can leave the alpha below 255, though the window would show the picture as opaque.
    for (std::size_t alpha = 3; alpha < pixels.rgba.size(); alpha += Pixels::CHANNELS) pixels.rgba[alpha] = 255;
    return pixels;
}

void Display::SetDrawsFrames(bool draws) { State().drawsFrames = draws; }

std::int64_t Display::DrawnFrameCount() { return State().drawnFrames; }

// Belongs at the start of each frame, or the first number of a timing would span several.
void Display::StartTiming() { State().frameStart = steady_clock::now(); }

}  // namespace selvik
