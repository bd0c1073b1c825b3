#include "sample_content/sound/ballad.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "sample_content/sound/synthesiser.h"

namespace sample_content {
namespace {

constexpr double BEAT = 1;  // 60 beats a minute
constexpr double LENGTH = 24;
constexpr double CHORUS_START = 12;
constexpr double CHORUS_END = 20;
/// Frames a second, as the show reads them.
constexpr int SPECTRUM_RATE = 60;
/// A spectrum value of 1.
constexpr double SPECTRUM_UNIT = 1'000'000;
/// The halo never shrinks below the moon, and grows by at most this share of itself on the loudest notes.
constexpr double QUIET = 0.62;
constexpr double SWELL = 0.3;

/// A slow tune on the keys: a chord on every fourth beat and a note on each beat, louder in the chorus.
Sound BalladTune() {
    constexpr double CHORDS[][3] = {{57, 60, 64}, {53, 57, 60}, {48, 52, 55}, {55, 59, 62}};
    constexpr double MELODY[] = {76, 74, 72, 71, 72, 74, 76, 79, 77, 76, 74, 72};
    Sound sound;
    for (int beat = 0; beat < static_cast<int>(LENGTH / BEAT); ++beat) {
        const double start = beat * BEAT;
        const bool chorus = start >= CHORUS_START && start < CHORUS_END;
        const double level = chorus ? 1 : 0.45;
        if (beat % 4 == 0)
            for (const double pitch : CHORDS[(beat / 4) % 4]) AddNote(sound, KEYS, {pitch, start, 3.5, level * 0.5});
        AddNote(sound, BELL, {MELODY[beat % std::size(MELODY)], start, 0.8, level});
    }
    Normalise(sound, 0.8f);
    return sound;
}

/// The sound's loudness over each frame, from QUIET to QUIET + SWELL.
std::string SpectrumOf(const Sound& sound) {
    const auto perFrame = static_cast<std::size_t>(sound.rate / SPECTRUM_RATE) * sound.channels;
    std::vector<double> levels;
    for (std::size_t begin = 0; begin < sound.samples.size(); begin += perFrame) {
        const auto end = std::min(sound.samples.size(), begin + perFrame);
        double sum = 0;
        for (auto i = begin; i < end; ++i) sum += double(sound.samples[i]) * sound.samples[i];
        levels.push_back(std::sqrt(sum / double(end - begin)));
    }
    const double loudest = std::max(1e-6, *std::ranges::max_element(levels));
    std::string text = "{\"target\": [";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (i > 0) text += ", ";
        text += std::to_string(std::lround((QUIET + SWELL * levels[i] / loudest) * SPECTRUM_UNIT));
    }
    return text + "]}\n";
}

}  // namespace

void WriteBalladSpectrum(const Output& output) {
    const auto spectrum = SpectrumOf(BalladTune());
    for (const char* title : {"Corvi", "Lumen"}) Save(output.Title(title) / "Spectrum" / "Ballad.txt", spectrum);
}

}  // namespace sample_content
