#pragma once

#include "sample_content/output.h"
#include "sample_content/performers/shapes.h"

namespace sample_content {

constexpr unsigned SKIN = 0xffe6d8;
constexpr Vec3 HEAD_CENTER{0, 1.385f, 0};

/// What tells one performer from the other. Colours are 0xRRGGBB.
struct Performer {
    enum class Hairstyle { TwinTails, Long };

    const char* name;
    const char* costume;
    /// Her head is a model of its own, which is set on the body's upper chest.
    bool hasSeparateHead;
    Hairstyle hairstyle;
    unsigned hair, hairTips, lashes, iris, irisGlow;
    unsigned dress, trim, accent, stockings;
    /// Metres by which the outer corners of the eyes stand above the inner ones.
    float eyeSlant;
};

/// The humanoid rig with its secondary bones, and the costume on it.
void AddBody(Figure& figure, const Performer& performer);
// These need the bones "Head" and "UpperChest", and the face also those of the eyes.
void AddFace(Figure& figure, const Performer& performer);
void AddHair(Figure& figure, const Performer& performer);
void AddEyeBones(Figure& figure);

/// Writes both performers' models into the costumes of both titles.
void WritePerformers(const Output& output);

}  // namespace sample_content
