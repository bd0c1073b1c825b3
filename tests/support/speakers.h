#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/audio/sound_clip.h"
#include "sample_content/sound/sound.h"

namespace selvik {

/// A stretch of what came out of the two speakers.
struct HeardSound {
    /// The amplitude of the sine of that frequency in it, so that sounds that play together can be told apart.
    float Left(double hertz) const;
    float Right(double hertz) const;
    float Peak() const;

    /// Stereo at 48 kHz.
    std::vector<float> samples;
};

/// Records the mixed output for as long as it lives. It takes the clock over, so each frame adds exactly its length.
class Speakers {
public:
    Speakers();
    ~Speakers();

    /// Steps that long, and gives what was played meanwhile.
    HeardSound Listen(double seconds = 0.1);
    /// Gives what was played while `step` moved the clock on.
    HeardSound Listen(const std::function<void()>& step);

private:
    HeardSound heard;
};

std::shared_ptr<SoundClip> ClipOf(const sample_content::Sound& sound);

/// The amplitude of the sine of that frequency in the first channel.
float LevelAt(double hertz, std::span<const float> samples, SoundFormat format);

}  // namespace selvik
