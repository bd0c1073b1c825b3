#include "sample_content/sound/effects.h"

#include "sample_content/sound/synthesiser.h"

namespace sample_content {
namespace {

/// A quick run of notes. All are in one key, so that they sound well together.
struct Effect {
    std::string name;
    Instrument instrument;
    std::vector<double> pitches;
    double spacing;
    double noteLength;
    float peak;
};

}  // namespace

void WriteSoundEffects(const Output& output) {
    const Effect effects[] = {
        {"SELVIK_TapSE_05", MARIMBA, {79, 84}, 0.05, 0.16, 0.4f},           // OK: upward
        {"SELVIK_TapSE_04", MARIMBA, {79, 72}, 0.05, 0.16, 0.35f},          // back: downward
        {"SELVIK_TapSE_03", MARIMBA, {67}, 0, 0.18, 0.35f},                 // cancel
        {"SE_SELECT_04_2", MARIMBA, {76, 79, 81, 88}, 0.035, 0.14, 0.35f},  // reload
        {"SE_DL_OAD_OK_2", BELL, {72, 76, 79, 84, 88}, 0.075, 0.6, 0.5f},   // done, or your turn
        {"SE_DL_ERROR", KEYS, {64, 57}, 0.16, 0.18, 0.45f},
        // The voice check's questions: a soft rising call before each, the last one resolving home.
        {"SE_VOICE_CHECK_01", BELL, {72, 79}, 0.22, 0.5, 0.4f},
        {"SE_VOICE_CHECK_02", BELL, {76, 79, 84}, 0.2, 0.45, 0.4f},
        {"SE_VOICE_CHECK_03", BELL, {79, 76, 84}, 0.2, 0.5, 0.4f},
    };
    for (const auto& effect : effects) {
        Sound sound;
        double start = 0;
        for (const double pitch : effect.pitches) {
            AddNote(sound, effect.instrument, {pitch, start, effect.noteLength});
            start += effect.spacing;
        }
        AddEcho(sound, 0.045, 0.18f);
        Normalise(sound, effect.peak);
        Save(output.builtIn / "EmbeddedSound" / (effect.name + ".wav"), EncodeWav(sound));
    }
}

}  // namespace sample_content
