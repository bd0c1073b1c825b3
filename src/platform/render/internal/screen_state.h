#pragma once

#include <vector>

#include <SDL.h>

#include "platform/render/screen.h"

namespace selvik {

/// What the screen, the window and the input share. Wishes made before the window opens are applied when it does.
struct ScreenState {
    static ScreenState& Get();

    SDL_Window* window = nullptr;
    bool isOffscreen = false;
    glm::ivec2 size{540, 1004};
    ScreenOrientation orientation = ScreenOrientation::Portrait;
    bool isFullScreen = false;
    bool neverSleeps = false;
    int targetFrameRate = 60;
    std::vector<FrameTiming> timings;
};

}  // namespace selvik
