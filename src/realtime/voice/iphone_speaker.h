#pragma once

namespace selvik {

/// Where the sound comes out on a phone.
namespace iPhoneSpeaker {

/// Sends the sound to the loudspeaker rather than the earpiece.
void ForceToSpeaker();
bool HeadsetConnected();

}  // namespace iPhoneSpeaker
}  // namespace selvik
