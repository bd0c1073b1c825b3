/*
 * Records what the mixer puts out while a test moves the clock, and measures single frequencies in
 * it.
 */
#include "support/speakers.h"

#include <complex>
#include <numbers>

#include "platform/audio/internal/mixer.h"
#include "platform/base/clock.h"
#include "support/frames.h"

namespace selvik {

float HeardSound::Left(double hertz) const { return LevelAt(hertz, samples, SoundOutput::FORMAT); }

float HeardSound::Right(double hertz) const {
    // Without its first sample, the interleaved stereo starts with the right channel.
    return LevelAt(hertz, std::span(samples).subspan(1), SoundOutput::FORMAT);
}

float HeardSound::Peak() const {
    float peak = 0;
    for (const float sample : samples) peak = std::max(peak, std::abs(sample));
    return peak;
}

Speakers::Speakers() {
    if (!Clock::IsTakenOver()) StepFrames();
    Mixer::Get().SetRecorder(
        [this](std::span<const float> more) { heard.samples.insert(heard.samples.end(), more.begin(), more.end()); });
}

// The recorder writes into this object, so it must not outlast it.
Speakers::~Speakers() { Mixer::Get().SetRecorder(nullptr); }

HeardSound Speakers::Listen(double seconds) {
    return Listen([seconds] { StepSeconds(seconds); });
}

HeardSound Speakers::Listen(const std::function<void()>& step) {
    // Drops what was recorded since the last call.
    heard = {};
    step();
    return std::exchange(heard, {});
}

std::shared_ptr<SoundClip> ClipOf(const sample_content::Sound& sound) {
    return SoundClip::Decode("Test", sample_content::EncodeWav(sound));
}

// Correlates the sound with a turning unit vector. Over whole periods a sine of amplitude 0.5 sums
// to 1200 in 4800 frames, and 2 * 1200 / 4800 gives 0.5 back.
float LevelAt(double hertz, std::span<const float> samples, SoundFormat format) {
    std::complex<double> sum;
    double frames = 0;
    for (std::size_t i = 0; i < samples.size(); i += format.channels)
        sum += std::polar(1.0, 2 * std::numbers::pi * hertz * frames++ / format.rate) * double{samples[i]};
    return static_cast<float>(2 * std::abs(sum) / frames);
}

}  // namespace selvik
