#pragma once

/// The music while a greeting's fans wait.
namespace selvik::GreetingBGMController {

inline constexpr float BGM_VOLUME = 0.2f;
inline constexpr float FADE_OUT_SECONDS = 1;

/// One of the title's entering tunes, at random, in a loop; nothing when the title has none.
void PlayBGM();
void StopBGM();

}  // namespace selvik::GreetingBGMController
