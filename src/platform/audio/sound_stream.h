#pragma once

#include <cstddef>
#include <span>

namespace selvik {

/// Samples are floats from -1 to 1, interleaved. A frame is one sample of each channel.
struct SoundFormat {
    bool operator==(const SoundFormat&) const = default;

    /// Frames a second.
    int rate = 48000;
    /// 1 or 2.
    int channels = 1;
};

/// Sound that comes into being while it plays: a microphone, a voice from the network, the track of a video.
class SoundStream {
public:
    virtual ~SoundStream() = default;

    /// Never changes.
    virtual SoundFormat Format() const = 0;

    /// Fills the front of `samples` with whole frames and returns the count of samples. It must not wait.
    ///
    /// A source calls it on the audio thread, for 10 ms at a time and 20 ms ahead of the mixer (30 ms when it has to
    /// be resampled), and plays silence in place of what is missing.
    virtual std::size_t Read(std::span<float> samples) = 0;
};

}  // namespace selvik
