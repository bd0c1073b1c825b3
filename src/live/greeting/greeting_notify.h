#pragma once

/// Tells the user that their turn has come, even with the phone held away.
namespace selvik::GreetingNotify {

inline constexpr char SOUND_NAME[] = "SE_DL_OAD_OK_2";

/// The turn's chime, and one buzz where the device can.
void SoundAndVibration();

}  // namespace selvik::GreetingNotify
