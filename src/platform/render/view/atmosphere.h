#pragma once

#include "platform/render/listed.h"

namespace selvik {

enum class FogMode { None = 0, Linear = 1, Exponential = 2, ExponentialSquared = 3 };
SELVIK_ENUM(FogMode, None, Linear, Exponential, ExponentialSquared)

struct Fog {
    /// That of the `Atmosphere` in force, or else one for scenes that have none. It may be changed.
    static Fog& Current();

    FogMode mode = FogMode::None;
    Color color{0.5, 0.5, 0.5};
    // The linear mode's distances.
    float start = 0;
    float end = 300;
    /// Of the exponential modes.
    float density = 0.01f;

    SELVIK_DATA(Fog, mode, color, start, end, density)
};

/// A scene's fog and ambient light. The one that was enabled last holds, so a venue's go with the venue.
class Atmosphere : public Listed<Atmosphere> {
public:
    static constexpr Color DEFAULT_AMBIENT{0.35f, 0.35f, 0.4f};

    Fog fog;
    Color ambient = DEFAULT_AMBIENT;

    SELVIK_FIELDS(Atmosphere, Component, fog, ambient)
};

/// Makes emissive surfaces glow, for every camera that sees its layer. The one that was enabled last holds.
class PostProcessVolume : public Listed<PostProcessVolume> {
public:
    /// 0 switches the effect off, and with it its cost.
    float glowIntensity = 1;
    Color glowTint;

    SELVIK_FIELDS(PostProcessVolume, Component, glowIntensity, glowTint)
};

}  // namespace selvik
