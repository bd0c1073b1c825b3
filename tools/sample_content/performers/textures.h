#pragma once

#include "sample_content/performers/design.h"

namespace sample_content {

/// The heights at a texture's top and bottom; for the arms, the distances from the body's middle.
struct Span {
    float top;
    float bottom;
};
constexpr Span HAIR_SPAN{1.6, 0.85}, TORSO_SPAN{1.34, 0.92}, LEG_SPAN{0.9, -0.01}, ARM_SPAN{0.05, 0.65};

enum class Pupil { Round, Heart };

unsigned Darker(unsigned color, float factor);

// Each gives a PNG file.
std::string FaceTexture(const Design& design);
std::string IrisTexture(const Design& design, Pupil pupil);
std::string EyeWhiteTexture();
std::string MouthTexture();
std::string HairTexture(const Design& design);

std::string BodiceTexture(const Design& design);
std::string ArmTexture(const Design& design);
std::string LegTexture(const Design& design);
std::string SkirtTexture(const Design& design);
std::string FrillTexture(unsigned cloth, unsigned edging);

// These are white, for a material to colour.
std::string BrushTexture();
std::string BlushTexture();
std::string HighlightTexture();
std::string SparkleTexture();
std::string RibbonTexture();

}  // namespace sample_content
