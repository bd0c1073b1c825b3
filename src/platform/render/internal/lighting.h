#pragma once

#include <array>

#include "platform/math/bounds.h"
#include "platform/render/view/atmosphere.h"

namespace selvik {

class Texture;

/// The scene's lights and air, as the shaders take them.
struct Lighting {
    static constexpr int MAX_LAMPS = 4;

    /// A point or spot light, laid out as common.glsl reads it.
    struct Lamp {
        Vec3 position;
        float inverseRangeSquared;
        Vec3 color;
        float coneOffset;
        Vec4 coneAxis;
    };
    using Chosen = std::array<Lamp, MAX_LAMPS>;

    /// From the enabled components.
    void Gather();
    /// Picks the lamps that reach a box most strongly, and gives their number.
    int Choose(const Bounds& bounds, Chosen& chosen) const;
    /// A start and a slope for the linear mode, then the factors of the distance and of its square for the others.
    Vec4 FogTerms() const;

    Vec3 toSun = UP;
    Vec3 sunColor{0};
    float shadowStrength = 0;
    Color ambient;
    Fog fog;
    const Texture* panorama = nullptr;
    std::vector<Lamp> lamps;
};

}  // namespace selvik
