#include "sample_content/sound/goodbye.h"

#include <cmath>
#include <numbers>

#include "sample_content/sound/synthesiser.h"

namespace sample_content {
namespace {

constexpr int RATE = 24000;
constexpr double TAU = 2 * std::numbers::pi;

/// The first three resonances of a vowel, in hertz, with their widths.
struct Vowel {
    double formants[3];
    double widths[3];
};
constexpr Vowel A{{800, 1150, 2900}, {80, 90, 120}};
constexpr Vowel E{{400, 2000, 2550}, {60, 100, 120}};

/// One sung syllable: a consonant's brief closure, then the vowel on a pitch.
struct Syllable {
    double pitch;
    double start, length;
    const Vowel& vowel;
    /// Of the mouth closed at the start, as for "m" and "n", or the tongue's tap of "t".
    double closure;
};

double Hertz(double pitch) { return 440 * std::pow(2, (pitch - 69) / 12); }

/// How strongly the mouth passes a harmonic at `hertz`: the sum of the vowel's resonances there.
double Gain(const Vowel& vowel, double hertz) {
    double gain = 0;
    for (int i = 0; i < 3; ++i) {
        const double away = (hertz - vowel.formants[i]) / vowel.widths[i];
        gain += std::pow(0.5, i) / (1 + away * away);
    }
    return gain;
}

/// A voice is a buzz of harmonics, falling by 12 dB an octave, which the vowel shapes; a slow vibrato warms it.
void Sing(Sound& sound, const Syllable& syllable) {
    const auto first = static_cast<std::size_t>(syllable.start * RATE);
    const auto count = static_cast<std::size_t>(syllable.length * RATE);
    if (sound.samples.size() < first + count) sound.samples.resize(first + count);
    const double base = Hertz(syllable.pitch);
    double phase = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        // The vibrato comes in after the note has settled, as a singer's does.
        const double depth = 0.012 * std::min(1.0, t / 0.35);
        const double hertz = base * (1 + depth * std::sin(TAU * 5.2 * t));
        phase += TAU * hertz / RATE;
        double sample = 0;
        for (int harmonic = 1; harmonic * base < 4000; ++harmonic)
            sample += Gain(syllable.vowel, harmonic * hertz) * std::sin(harmonic * phase) / (harmonic * harmonic);
        const double rise = std::min(1.0, t / syllable.closure), fall = std::min(1.0, (syllable.length - t) / 0.12);
        sound.samples[first + i] += static_cast<float>(sample * std::max(0.0, rise) * std::max(0.0, fall));
    }
}

}  // namespace

Sound GoodByeVoice() {
    Sound sound{.rate = RATE};
    // "ma", "ta", "ne": down a third and then to the tonic, the last held and fading.
    const Syllable PHRASE[] = {{67, 0.05, 0.42, A, 0.06}, {64, 0.5, 0.42, A, 0.02}, {60, 0.95, 1.3, E, 0.05}};
    for (const auto& syllable : PHRASE) Sing(sound, syllable);
    Normalise(sound, 0.5f);
    // A soft chord on the keys under the held note, as though the band were still playing.
    Sound chord{.rate = RATE};
    for (const double pitch : {48.0, 55.0, 64.0}) AddNote(chord, KEYS, {pitch, 0.95, 1.2, 0.25});
    Normalise(chord, 0.2f);
    sound.samples.resize(std::max(sound.samples.size(), chord.samples.size()));
    for (std::size_t i = 0; i < chord.samples.size(); ++i) sound.samples[i] += chord.samples[i];
    // And the whole fades out, so that nothing clicks as it stops.
    const auto fade = static_cast<std::size_t>(0.2 * RATE);
    for (std::size_t i = 0; i < fade && i < sound.samples.size(); ++i)
        sound.samples[sound.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    Normalise(sound, 0.7f);
    return sound;
}

void WriteGoodByeVoice(const Output& output) {
    const auto wav = EncodeWav(GoodByeVoice());
    for (const char* title : {"Corvi", "Lumen"})
        Save(output.Title(title) / "ExternalSounds" / "goodbye_voice.wav", wav);
}

}  // namespace sample_content
