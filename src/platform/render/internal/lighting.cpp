/*
 * Turns the enabled lights, the newest atmosphere and the newest reflection probe into plain
 * values that the painter can hand to shaders. Gather runs first and refills everything; Choose
 * and FogTerms then only read what it left. One directional light becomes the sun, while point and
 * spot lights become lamps, of which Choose picks a few for each box that is drawn.
 */
#include "platform/render/internal/lighting.h"

#include <numbers>

#include "platform/render/view/light.h"
#include "platform/scene/transform.h"

namespace selvik {
namespace {

/// The share of a spot's opening that is at full brightness.
constexpr float SPOT_CORE = 0.7f;

float Brightness(Vec3 color) { return color.r + color.g + color.b; }

// A point light keeps offset 1 and a zero axis, so that the cone term is 1 in every direction.
Lighting::Lamp ToLamp(const Light& light, Vec3 color) {
    Lighting::Lamp lamp{light.GetTransform().Position(), 1 / (light.range * light.range), color, 1, Vec4(0)};
    if (light.kind == LightKind::Spot) {
        const float half = glm::radians(light.spotAngle) / 2;
        // For a unit direction d towards the lamp, coneOffset + dot(coneAxis, d) is 0 at the
        // cone's edge and 1 where the core begins. With a spotAngle of 60 the cosines are 0.866 at
        // 30 degrees and 0.934 at 21, so the slope is about 14.8. The lower bound prevents a
        // division by zero for a very narrow cone.
        const float slope = 1 / std::max(std::cos(half * SPOT_CORE) - std::cos(half), 1e-5f);
        lamp.coneOffset = -std::cos(half) * slope;
        lamp.coneAxis = Vec4(light.GetTransform().Forward() * -slope, 0);
    }
    return lamp;
}

}  // namespace

void Lighting::Gather() {
    const Atmosphere* atmosphere = Atmosphere::Newest();
    ambient = atmosphere ? atmosphere->ambient : Atmosphere::DEFAULT_AMBIENT;
    fog = Fog::Current();
    const ReflectionProbe* probe = ReflectionProbe::Newest();
    panorama = probe ? probe->texture.get() : nullptr;

    toSun = UP;
    sunColor = Vec3(0);
    shadowStrength = 0;
    lamps.clear();
    for (const Light* light : Light::Enabled()) {
        const Vec3 color = Vec3(light->color.r, light->color.g, light->color.b) * light->intensity;
        // The negated comparison also drops a color that is not a number.
        if (light->IsBeingDestroyed() || !(Brightness(color) > 0)) continue;
        if (light->kind != LightKind::Directional) {
            if (light->range > 0) lamps.push_back(ToLamp(*light, color));
        } else if (Brightness(color) > Brightness(sunColor)) {
            // The brightest directional light wins, and on a tie the one enabled earlier stays.
            toSun = -light->GetTransform().Forward();
            sunColor = color;
            shadowStrength = Clamp01(light->shadowStrength);
        }
    }
}

int Lighting::Choose(const Bounds& bounds, Chosen& chosen) const {
    std::array<float, MAX_LAMPS> strengths{};
    int count = 0;
    for (const Lamp& lamp : lamps) {
        // From the lamp to the nearest point of the box, and zero when the lamp is inside it.
        const Vec3 away = clamp(lamp.position, bounds.min, bounds.max) - lamp.position;
        const float strength = (1 - dot(away, away) * lamp.inverseRangeSquared) * Brightness(lamp.color);
        // A strength of 0 marks a free slot, so a lamp out of range, at 0 or below, never gets in.
        // Free slots fill from the front, and the count rises only then; later lamps replace the
        // weakest. Entries of `chosen` from the count on are left untouched.
        const auto weakest = std::ranges::min_element(strengths);
        if (!(strength > *weakest)) continue;
        count += *weakest == 0;
        *weakest = strength;
        chosen[weakest - strengths.begin()] = lamp;
    }
    return count;
}

Vec4 Lighting::FogTerms() const {
    // exp(-x) equals exp2(-x * log2(e)), which lets the density be given for powers of two.
    constexpr float TO_POWER_OF_TWO = std::numbers::log2e_v<float>;
    const float span = std::max(fog.end - fog.start, 1e-3f);
    const float density = std::max(fog.density, 0.f);
    switch (fog.mode) {
        case FogMode::Linear:
            // With a start of 10 and an end of 50 this is 1.25 and -0.025: 1 at distance 10, and 0
            // at 50.
            return {fog.end / span, -1 / span, 0, 0};
        case FogMode::Exponential:
            return {1, 0, density * TO_POWER_OF_TWO, 0};
        case FogMode::ExponentialSquared:
            return {1, 0, 0, density * density * TO_POWER_OF_TWO};
        default:
            return {1, 0, 0, 0};
    }
}

}  // namespace selvik
