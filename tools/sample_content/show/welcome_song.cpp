#include "sample_content/show/welcome_song.h"

#include <algorithm>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "sample_content/performers/motions.h"
#include "sample_content/sound/sound.h"
#include "sample_content/sound/synthesiser.h"

namespace sample_content {
namespace {

constexpr double BEAT = 0.5;  // 120 beats a minute, the dance's own tempo
constexpr int BARS = 16;      // 32 s
constexpr double LENGTH = BARS * 4 * BEAT;
/// The sung line starts on the third bar and is sung three times, and the last two bars are the dance alone.
constexpr double LINE_START = 8 * BEAT;
constexpr double LINE_EVERY = 16 * BEAT;
constexpr int LINES = 3;
/// A lower rate keeps the file small.
constexpr int RATE = 24000;

/// A soft voice: a round fundamental with a little breath above it, which holds while the note lasts.
constexpr Instrument VOICE{{{{1, 1, 2.5}, {2, 0.35, 1.5}, {3, 0.12, 0.8}, {4, 0.04, 0.5}}}, 0.04, 0.12};

struct SungNote {
    double pitch;
    /// In beats from the line's start.
    double beat;
    double beats;
    /// The vowel that the mouth makes: A, I, U, E or O.
    char vowel;
};

/// ようこそ、ここへ、いっしょにうたおう: eight bars of a bright tune in A major.
constexpr SungNote LINE[] = {
    {73, 0, 1, 'O'},  {76, 1, 1, 'O'},  {78, 2, 1, 'O'},  {76, 3, 1, 'O'},  // yo-u-ko-so
    {73, 4, 1, 'O'},  {71, 5, 1, 'O'},  {69, 6, 2, 'E'},                    // ko-ko-e
    {69, 8, 1, 'I'},  {71, 9, 1, 'O'},  {73, 10, 1, 'I'}, {76, 11, 1, 'U'},
    {78, 12, 1, 'A'}, {76, 13, 1, 'O'}, {73, 14, 2, 'U'},  // i-s-sho-ni-u-ta-o-u
};

double NoteStart(int line, const SungNote& note) { return LINE_START + line * LINE_EVERY + note.beat * BEAT; }

Sound WelcomeTune() {
    constexpr double CHORDS[][4] = {{57, 61, 64, 69}, {54, 57, 61, 66}, {50, 54, 57, 62}, {52, 56, 59, 64}};
    constexpr double BASS[] = {45, 42, 38, 40};
    Sound sound{.rate = RATE};
    for (int bar = 0; bar < BARS; ++bar) {
        const double start = bar * 4 * BEAT;
        // Two chords a bar on the keys, the bass on the downbeats, and the marimba on every off-beat.
        for (const double pitch : CHORDS[bar % 4]) {
            AddNote(sound, KEYS, {pitch, start, 2 * BEAT - 0.05, 0.22});
            AddNote(sound, KEYS, {pitch, start + 2 * BEAT, 2 * BEAT - 0.05, 0.18});
        }
        for (int beat = 0; beat < 4; beat += 2) AddNote(sound, MARIMBA, {BASS[bar % 4], start + beat * BEAT, 0.4, 0.6});
        for (int beat = 0; beat < 4; ++beat)
            AddNote(sound, MARIMBA, {CHORDS[bar % 4][3] + 12, start + (beat + 0.5) * BEAT, 0.15, 0.25});
    }
    for (int line = 0; line < LINES; ++line)
        for (const auto& note : LINE)
            AddNote(sound, VOICE, {note.pitch, NoteStart(line, note), note.beats * BEAT - 0.08, 0.7});
    // The song is exactly its bars long.
    sound.samples.resize(static_cast<std::size_t>(LENGTH * RATE) * sound.channels, 0.f);
    Normalise(sound, 0.7f);
    return sound;
}

/// The head's clip: each vowel's shape opens at the note's start and closes by its end.
std::string SingClip() {
    std::vector<std::string> keys[5];
    constexpr std::string_view VOWELS = "AIUEO";
    for (auto& each : keys) each.push_back("[0, 0]");
    for (int line = 0; line < LINES; ++line) {
        for (const auto& note : LINE) {
            const auto vowel = VOWELS.find(note.vowel);
            const double start = NoteStart(line, note);
            const double end = start + note.beats * BEAT;
            keys[vowel].push_back(fmt::format("[{:.2f}, 0]", start));
            keys[vowel].push_back(fmt::format("[{:.2f}, 90]", start + 0.08));
            keys[vowel].push_back(fmt::format("[{:.2f}, 60]", end - 0.12));
            keys[vowel].push_back(fmt::format("[{:.2f}, 0]", end - 0.02));
        }
    }
    std::string text =
        "# Written by the sample content's generator: the lead singer's mouth, on the song's sung notes.\n"
        "length: " +
        fmt::format("{}", LENGTH) + "\ntargets:\n  - path: Face\n    morphs:\n";
    for (std::size_t i = 0; i < VOWELS.size(); ++i) {
        text += fmt::format("      {}: [", VOWELS[i]);
        for (std::size_t k = 0; k < keys[i].size(); ++k) text += (k ? ", " : "") + keys[i][k];
        text += "]\n";
    }
    return text;
}

}  // namespace

void WriteWelcomeSong(const Output& output) {
    const auto song = EncodeWav(WelcomeTune());
    const auto sing = SingClip();
    for (const auto* title : {"Corvi", "Lumen"}) {
        // The titles link the show's timelines, so these join the authored files of the same bundle.
        const auto bundle = output.Title(title) / "Prefabs/Timeline/Welcome.bundle";
        SaveMotions(bundle);
        Save(bundle / "Song.wav", song);
        Save(bundle / "Sing.yaml", sing);
    }
}

}  // namespace sample_content
