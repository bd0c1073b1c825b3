#pragma once

#include <span>

#include "platform/math/rect.h"

namespace selvik {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

/// Milliseconds that one frame took: the client's own work, and drawing.
struct FrameTiming {
    float cpu = 0;
    float gpu = 0;
};

/// The phone's screen, which on a desktop is the window. Without a window it is an imaginary one. Positions are pixels
/// from the bottom left.
namespace Screen {

Vec2 Size();
/// Asks for a window of that size, in the desktop's own units.
void Resize(glm::ivec2 size);
/// The part that no panel of the system covers.
Rect SafeArea();

ScreenOrientation Orientation();
bool IsLandscape();
/// Turning between portrait and landscape reshapes the window, and so ends full screen.
void SetOrientation(ScreenOrientation orientation);

bool IsFullScreen();
void SetFullScreen(bool isFull);

int TargetFrameRate();
void SetTargetFrameRate(int framesPerSecond);
void SetNeverSleep(bool neverSleep);

/// The latest 60 frames at most, oldest first. None without a window.
std::span<const FrameTiming> FrameTimings();

}  // namespace Screen
}  // namespace selvik
