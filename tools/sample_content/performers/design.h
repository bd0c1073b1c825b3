#pragma once

#include "sample_content/modelling/figure.h"

namespace sample_content {

/// All that sets one performer apart from another. Colours are 0xRRGGBB, and heights are metres above the floor.
struct Design {
    enum class Hairstyle { TwinTails, Long };
    enum class Emblem { Star, Crescent };

    /// One lock of the fringe. Its bearings are degrees from the nose.
    struct Lock {
        float bearing;
        /// What the bearing gains on the way to the tip.
        float sweep;
        /// Millimetres: the tip's height above the eyes, and half the width.
        float tip;
        float width;
    };

    /// As in the tables.
    std::string name, costume;
    bool hasSeparateHead = false;

    unsigned skin, lashes;
    /// From the top down.
    unsigned irisDark, iris, irisLight;
    /// Millimetres by which the upper lids hang lower, and the outer corners rise.
    float lidDrop = 0, eyeTilt = 0;

    Hairstyle hairstyle;
    unsigned hair, hairDark, hairSheen, hairTips;
    std::vector<Lock> fringe;
    Emblem emblem;

    unsigned dress, dressDark, underskirt, ribbon, stockings, boots;
    float hem, stockingTop, bootTop;
    /// How far the gloves begin from the body's middle.
    float gloveTop;
    /// Whether the ends of the sash swing as springs of the model, or are left to a spring-bone set of the costume.
    bool sashSpringsInModel = true;
};

// What all costumes share.
constexpr unsigned LINEN = 0xfffafd, GOLD = 0xffd670, CLOTH_OUTLINE = 0x5a3c6e;

/// A material of hair, skin or cloth: shaded, with a rim light and an outline.
inline Figure::Material Toon(std::string name, unsigned color, std::string texture, unsigned outline) {
    return {std::move(name), color, std::move(texture), 0xdcc4e4, -0.05f, 0x2c2438, outline, 0.0016f};
}

// The builder. Each adds its bones, materials, meshes and springs to a figure that has the skeleton.
void AddBody(Figure& figure, const Design& design);
void AddCostume(Figure& figure, const Design& design);
void AddFace(Figure& figure, const Design& design);
void AddHair(Figure& figure, const Design& design);

}  // namespace sample_content
