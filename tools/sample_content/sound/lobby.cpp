#include "sample_content/sound/lobby.h"

#include "sample_content/sound/synthesiser.h"

namespace sample_content {
namespace {

constexpr double BEAT = 0.6;  // 100 beats a minute
constexpr int BARS = 8;
/// A lower rate keeps the file small; the lobby plays under people talking.
constexpr int RATE = 24000;

/// Soft chords on the keys with a bell that answers on the off-beat, in a loop that ends where it began.
Sound LobbyTune() {
    constexpr double CHORDS[][4] = {{57, 61, 64, 68}, {54, 57, 61, 64}, {50, 54, 57, 61}, {52, 56, 59, 62}};
    constexpr double ANSWERS[] = {80, 76, 73, 76, 78, 74, 71, 74};
    Sound sound{.rate = RATE};
    for (int bar = 0; bar < BARS; ++bar) {
        const double start = bar * 4 * BEAT;
        for (const double pitch : CHORDS[bar % 4]) AddNote(sound, KEYS, {pitch, start, 4 * BEAT - 0.1, 0.35});
        AddNote(sound, BELL, {ANSWERS[bar], start + 1.5 * BEAT, 0.5, 0.5});
        AddNote(sound, BELL, {ANSWERS[bar] - 5, start + 3.5 * BEAT, 0.4, 0.3});
    }
    // The loop is exactly its bars long, so the tails of the last chord are cut where the first begins again.
    sound.samples.resize(static_cast<std::size_t>(BARS * 4 * BEAT * RATE) * sound.channels);
    Normalise(sound, 0.6f);
    return sound;
}

}  // namespace

void WriteLobbyMusic(const Output& output) {
    const auto wav = EncodeWav(LobbyTune());
    for (const char* title : {"Corvi", "Lumen"}) Save(output.Title(title) / "ExternalSounds" / "lobby_loop.wav", wav);
}

}  // namespace sample_content
