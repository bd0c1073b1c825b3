/*
 * Asks SDL about the monitor that shows the window, and OpenGL about the GPU.
 */
#include "platform/render/screen_info.h"

#include "platform/render/internal/gl.h"
#include "platform/render/internal/screen_state.h"

namespace selvik {

ScreenInfo ScreenInfo::Current() {
    ScreenInfo info;
    // `glGetString` needs a context. Without one it may give null, from which no `std::string` can
    // be made.
    if (!gl::HasContext()) return info;
    const int monitor = SDL_GetWindowDisplayIndex(ScreenState::Get().window);
    SDL_GetDisplayDPI(monitor, &info.dotsPerInch, nullptr, nullptr);
    if (SDL_DisplayMode mode; SDL_GetCurrentDisplayMode(monitor, &mode) == 0) info.refreshRate = mode.refresh_rate;
    info.gpuName = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    info.gpuVersion = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return info;
}

}  // namespace selvik
