#include "realtime/voice/iphone_speaker.h"

namespace selvik {

// A desktop plays through whatever output the system has chosen, and knows no headset of a phone's kind.

void iPhoneSpeaker::ForceToSpeaker() {}

bool iPhoneSpeaker::HeadsetConnected() { return false; }

}  // namespace selvik
