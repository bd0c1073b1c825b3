#pragma once

#include <array>

#include "sample_content/sound/sound.h"

namespace sample_content {

/// A sum of sines that fade away. Times are seconds.
struct Instrument {
    struct Partial {
        /// Of the note's frequency.
        double ratio = 1;
        double level = 0;
        /// The time in which it falls to about a third.
        double decay = 1;
    };

    std::array<Partial, 4> partials;
    double attack = 0.003;
    double release = 0.03;
};

constexpr Instrument BELL{{{{1, 1, 0.3}, {2, 0.3, 0.16}, {3, 0.1, 0.08}, {4.2, 0.06, 0.04}}}, 0.002, 0.15};
constexpr Instrument MARIMBA{{{{1, 1, 0.07}, {2, 0.12, 0.04}, {4, 0.22, 0.015}}}};
constexpr Instrument KEYS{{{{1, 1, 0.5}, {2, 0.4, 0.25}, {3, 0.22, 0.12}, {5, 0.05, 0.06}}}, 0.006, 0.06};

struct Note {
    /// As in MIDI: 60 is middle C, and a step is a semitone.
    double pitch = 60;
    double start = 0;
    /// Until the release begins.
    double length = 0.2;
    double level = 1;
    /// From -1 (left) to 1 (right), in a stereo sound.
    double pan = 0;
};

/// Mixes the note into `sound`, which grows to hold it.
void AddNote(Sound& sound, const Instrument& instrument, const Note& note);

/// Adds three repeats, each `feedback` times as loud as the one before.
void AddEcho(Sound& sound, double delay, float feedback);

/// Scales it so that its loudest sample is `peak`.
void Normalise(Sound& sound, float peak);

}  // namespace sample_content
