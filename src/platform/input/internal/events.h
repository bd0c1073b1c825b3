#pragma once

#include <SDL.h>

#include "platform/math/math.h"

/// How the window feeds the input.
namespace selvik::InputEvents {

void BeginFrame();
void Handle(const SDL_Event& event);
void CancelTouches();

/// Gives false for an event that is not the keyboard's, or that nothing is there to receive.
bool HandleTextEntry(const SDL_Event& event);

void ReadMotionSensors();
/// Stands for the accelerometer on a machine that has none, until it is felt again.
void FeelAcceleration(Vec3 inG);
/// `drag` is in pixels, with y up.
void TurnHead(Vec2 drag);

/// Screen pixels for each unit of the desktop.
Vec2 PixelDensity();

}  // namespace selvik::InputEvents
