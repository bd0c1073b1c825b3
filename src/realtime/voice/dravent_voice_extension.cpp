/*
 * Feeds the captured samples to the amplitude window before passing them on, so the level keeps
 * moving while sending is off. The voice and music versions differ only in the base that they
 * call.
 */
#include "realtime/voice/dravent_voice_extension.h"

namespace selvik {

bool DraventVoiceExtension::OnBeginEncode(int channels, int samplingRate) {
    window.Resize(AmplitudeWindow::SizeFor(channels, samplingRate));
    // While `transmit` is off the base is not called at all.
    return transmit && DraventVoice::OnBeginEncode(channels, samplingRate);
}

bool DraventVoiceExtension::OnPreEncode(std::span<const float> samples, int channels, int samplingRate) {
    window.Add(samples);
    return DraventVoice::OnPreEncode(samples, channels, samplingRate);
}

bool DraventMusicExtension::OnBeginEncode(int channels, int samplingRate) {
    window.Resize(AmplitudeWindow::SizeFor(channels, samplingRate));
    return transmit && DraventMusic::OnBeginEncode(channels, samplingRate);
}

bool DraventMusicExtension::OnPreEncode(std::span<const float> samples, int channels, int samplingRate) {
    window.Add(samples);
    return DraventMusic::OnPreEncode(samples, channels, samplingRate);
}

}  // namespace selvik
