#pragma once

#include <string>
#include <vector>

namespace sample_content {

struct Sound {
    std::size_t Frames() const { return samples.size() / channels; }

    int rate = 48000;
    int channels = 1;
    /// Interleaved, from -1 to 1.
    std::vector<float> samples;
};

/// A plain sine, the same on every channel.
Sound Tone(double hertz, double seconds, float level = 0.5f, int rate = 48000, int channels = 1);

/// A 16-bit WAV file.
std::string EncodeWav(const Sound& sound);

}  // namespace sample_content
