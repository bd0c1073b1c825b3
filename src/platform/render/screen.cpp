/*
 * Keeps the window and the few facts about the screen in one shared `ScreenState`, which each
 * function here reads or changes. Two units meet: the window's size and position are in desktop
 * units, while `Size` and `SafeArea` give pixels, and the two can differ on dense displays. The
 * size in the state serves when there is no window, and while full screen lasts it remembers the
 * windowed size to go back to.
 */
#include "platform/render/screen.h"

#include "platform/base/immortal.h"
#include "platform/render/internal/screen_state.h"

namespace selvik {
namespace {

ScreenState& State() { return ScreenState::Get(); }

/// None when nobody can see it.
SDL_Window* DesktopWindow() { return State().isOffscreen ? nullptr : State().window; }

/// The part of the window's display that panels leave free, in desktop units from the top left.
std::optional<SDL_Rect> FreeDesktop() {
    SDL_Rect area;
    if (!DesktopWindow() || SDL_GetDisplayUsableBounds(SDL_GetWindowDisplayIndex(DesktopWindow()), &area) != 0)
        return {};
    return area;
}

glm::ivec2 WindowSize() {
    glm::ivec2 size = State().size;
    if (State().window) SDL_GetWindowSize(State().window, &size.x, &size.y);
    return size;
}

}  // namespace

ScreenState& ScreenState::Get() { return Immortal<ScreenState>(); }

Vec2 Screen::Size() {
    glm::ivec2 size = WindowSize();
    if (DesktopWindow()) SDL_GL_GetDrawableSize(DesktopWindow(), &size.x, &size.y);
    // At least 1 each way, so that callers may divide by it.
    return glm::max(size, 1);
}

void Screen::Resize(glm::ivec2 size) {
    if (const auto desktop = FreeDesktop()) {
        // Leaves room for the title bar.
        const Vec2 scale = Vec2(desktop->w, desktop->h) * 0.92f / Vec2(size);
        // Shrinks both sides by one factor to keep the shape, and the 1 prevents enlarging. With
        // 1920x1040 free, 1080x1920 is scaled by 956.8 / 1920 and becomes 538x956.
        size = Vec2(size) * std::min({scale.x, scale.y, 1.f});
    }
    // Stored before the check for a window, so that it also sets the size of the imaginary screen.
    State().size = size;
    if (!State().window) return;
    SDL_SetWindowSize(State().window, size.x, size.y);
    SDL_SetWindowPosition(State().window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

Rect Screen::SafeArea() {
    const Rect whole{{0, 0}, Size()};
    // A window lies clear of the panels, or else is where its user wants it.
    const auto desktop = State().isFullScreen ? FreeDesktop() : std::nullopt;
    if (!desktop) return whole;
    glm::ivec2 corner;
    SDL_GetWindowPosition(State().window, &corner.x, &corner.y);
    const Vec2 scale = Size() / Vec2(WindowSize());
    // SDL measures down from the top, the result up from the bottom. For a window at (0, 0) of
    // height 1080 and a free area at y 25 of height 1000, the bottom is 1080 - 25 - 1000 = 55.
    const Vec2 bottomLeft(desktop->x - corner.x, corner.y + WindowSize().y - desktop->y - desktop->h);
    return whole.Intersection({bottomLeft * scale, (bottomLeft + Vec2(desktop->w, desktop->h)) * scale});
}

ScreenOrientation Screen::Orientation() { return State().orientation; }

bool Screen::IsLandscape() {
    return Orientation() == ScreenOrientation::LandscapeLeft || Orientation() == ScreenOrientation::LandscapeRight;
}

void Screen::SetOrientation(ScreenOrientation orientation) {
    const bool wasLandscape = IsLandscape();
    State().orientation = orientation;
    if (IsLandscape() == wasLandscape) return;
    // Must be read before full screen ends: until then the window has the display's size, and only
    // the state knows the windowed one.
    const glm::ivec2 size = IsFullScreen() ? State().size : WindowSize();
    SetFullScreen(false);
    if (DesktopWindow()) SDL_RestoreWindow(DesktopWindow());
    const auto [narrow, wide] = std::minmax(size.x, size.y);
    Resize(IsLandscape() ? glm::ivec2(wide, narrow) : glm::ivec2(narrow, wide));
}

bool Screen::IsFullScreen() { return State().isFullScreen; }

void Screen::SetFullScreen(bool isFull) {
    // Only when coming from a window. A repeated call in full screen would otherwise overwrite the
    // remembered size with the display's.
    if (!IsFullScreen()) State().size = WindowSize();
    State().isFullScreen = isFull;
    if (DesktopWindow()) SDL_SetWindowFullscreen(DesktopWindow(), isFull ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

int Screen::TargetFrameRate() { return State().targetFrameRate; }

void Screen::SetTargetFrameRate(int framesPerSecond) { State().targetFrameRate = std::max(framesPerSecond, 1); }

void Screen::SetNeverSleep(bool neverSleep) {
    State().neverSleeps = neverSleep;
    if (State().window) neverSleep ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

std::span<const FrameTiming> Screen::FrameTimings() { return State().timings; }

}  // namespace selvik
