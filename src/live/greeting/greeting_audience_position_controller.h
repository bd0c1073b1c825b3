#pragma once

#include "presentation/viewer/greeting_param.h"

/// Moves the user through a greeting venue: the scene's `AudienceRoot`, with the view recentred at each place.
namespace selvik::GreetingAudiencePositionController {

inline constexpr float WAITING_FADE_SECONDS = 1;
inline constexpr float MY_TURN_MOVE_SECONDS = 0.6f;
inline constexpr float MY_TURN_FADE_SECONDS = 0.75f;

/// At once.
void MoveToDefaultPosition(const GreetingParam& param);
/// Through black.
void MoveToWaitingPosition(const GreetingParam& param);
/// A step towards the performer, then through black to the place itself.
void MoveToMyTurnPosition(const GreetingParam& param);
/// At once.
void MoveToEndPosition(const GreetingParam& param);

}  // namespace selvik::GreetingAudiencePositionController
