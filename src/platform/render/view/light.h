#pragma once

#include "platform/render/listed.h"
#include "platform/render/texture.h"

namespace selvik {

enum class LightKind { Directional, Point, Spot };
SELVIK_ENUM(LightKind, Directional, Point, Spot)

/// Shines along its object's forward direction. A surface takes the brightest directional light, and up to four of
/// the others.
class Light : public Listed<Light> {
public:
    LightKind kind = LightKind::Directional;
    Color color;
    float intensity = 1;
    float range = 10;
    /// The full opening, in degrees.
    float spotAngle = 30;
    /// How dark a directional light's shadows are, 0..1. Above 0, every caster is drawn once more.
    float shadowStrength = 0;

    SELVIK_FIELDS(Light, Component, kind, color, intensity, range, spotAngle, shadowStrength)
};

/// The panorama that glossy surfaces mirror. The probe that was enabled last holds.
class ReflectionProbe : public Listed<ReflectionProbe> {
public:
    /// Longitude across and latitude down, with the forward direction in its middle.
    std::shared_ptr<Texture> texture;

    SELVIK_FIELDS(ReflectionProbe, Component, texture)
};

}  // namespace selvik
