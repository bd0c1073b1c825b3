/*
 * Builds sounds by adding to a Sound's samples in place. AddNote sums an instrument's partials
 * into the buffer, so overlapping notes mix and may pass 1. AddEcho then lengthens the result, and
 * Normalise, run last, brings the sum back to a chosen peak.
 */
#include "sample_content/sound/synthesiser.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sample_content {

void AddNote(Sound& sound, const Instrument& instrument, const Note& note) {
    const double rate = sound.rate;
    const double duration = note.length + instrument.release;
    const auto first = static_cast<std::size_t>(note.start * rate);
    const auto frames = static_cast<std::size_t>(duration * rate);
    sound.samples.resize(std::max(sound.samples.size(), (first + frames) * sound.channels));
    // Panning only lowers the far side: a pan of 0.5 gives 0.5 on the left and 1 on the right. A
    // mono sound ignores it.
    const double sides[] = {sound.channels == 1 ? 1 : std::min(1 - note.pan, 1.0), std::min(1 + note.pan, 1.0)};

    for (const auto& partial : instrument.partials) {
        const double hertz = 440 * std::exp2((note.pitch - 69) / 12) * partial.ratio;
        // A partial at or above half the sample rate would fold back as a false lower tone.
        if (partial.level == 0 || hertz >= rate / 2) continue;
        // A fading sine follows from its last two samples, which is far cheaper than calling sin and exp.
        const double turn = 2 * std::numbers::pi * hertz / rate;
        const double fade = std::exp(-1 / (partial.decay * rate));
        const double pull = 2 * fade * std::cos(turn);
        double value = 0;
        double next = note.level * partial.level * fade * std::sin(turn);
        float* sample = sound.samples.data() + first * sound.channels;
        for (std::size_t frame = 0; frame < frames; ++frame) {
            const double time = static_cast<double>(frame) / rate;
            // Rises from 0 over the attack, holds at 1, and falls to 0 over the release, so the
            // note neither starts nor stops with a click.
            const double envelope = std::min({time / instrument.attack, (duration - time) / instrument.release, 1.0});
            for (int channel = 0; channel < sound.channels; ++channel)
                *sample++ += static_cast<float>(value * envelope * sides[channel % 2]);
            // The new value is worked out from both old ones before either is replaced.
            value = std::exchange(next, pull * next - fade * fade * value);
        }
    }
}

void AddEcho(Sound& sound, double delay, float feedback) {
    constexpr std::size_t REPEATS = 3;
    // Copied first, so that each repeat is of the original sound and not of earlier repeats. With
    // a feedback of 0.5 they play at 0.5, 0.25 and 0.125.
    const auto dry = sound.samples;
    const auto gap = static_cast<std::size_t>(delay * sound.rate) * sound.channels;
    sound.samples.resize(dry.size() + REPEATS * gap);
    float level = 1;
    for (std::size_t repeat = 1; repeat <= REPEATS; ++repeat) {
        level *= feedback;
        for (std::size_t i = 0; i < dry.size(); ++i) sound.samples[i + repeat * gap] += dry[i] * level;
    }
}

void Normalise(Sound& sound, float peak) {
    float loudest = 0;
    for (const float sample : sound.samples) loudest = std::max(loudest, std::abs(sample));
    // Silence has no peak to scale to, and would divide by zero.
    if (loudest == 0) return;
    for (float& sample : sound.samples) sample *= peak / loudest;
}

}  // namespace sample_content
