/*
 * Makes a sine and packs sounds as WAV, working on a Sound's interleaved float samples and
 * building the file in memory for the caller to save.
 */
#include "sample_content/sound/sound.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sample_content {

Sound Tone(double hertz, double seconds, float level, int rate, int channels) {
    Sound sound{rate, channels};
    for (long frame = 0; frame < std::lround(seconds * rate); ++frame) {
        const double phase = 2 * std::numbers::pi * hertz * static_cast<double>(frame) / rate;
        sound.samples.insert(sound.samples.end(), channels, level * static_cast<float>(std::sin(phase)));
    }
    return sound;
}

std::string EncodeWav(const Sound& sound) {
    constexpr int PCM = 1;
    constexpr int SAMPLE_BYTES = 2;
    std::string file;
    const auto put = [&](std::int64_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) file += static_cast<char>(value >> 8 * i);
    };
    const auto dataBytes = std::ssize(sound.samples) * SAMPLE_BYTES;
    file += "RIFF";
    // Counts the bytes after this field: 4 for WAVE, 24 for the format chunk and 8 for the data
    // chunk's head make 36, then the samples.
    put(36 + dataBytes, 4);
    file += "WAVEfmt ";
    put(16, 4);
    put(PCM, 2);
    put(sound.channels, 2);
    put(sound.rate, 4);
    put(sound.rate * sound.channels * SAMPLE_BYTES, 4);
    put(sound.channels * SAMPLE_BYTES, 2);
    put(8 * SAMPLE_BYTES, 2);
    file += "data";
    put(dataBytes, 4);
    // Without the clamp, a sample of 1.5 would become 49150, which wraps to a negative number in
    // 16 bits.
    for (const float sample : sound.samples) put(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767), SAMPLE_BYTES);
    return file;
}

}  // namespace sample_content
