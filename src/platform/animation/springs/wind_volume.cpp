/*
 * Adds up the wind of the enabled volumes at a point. Each volume derives its pull from the clock
 * and the point's place in its own space, so no state is kept between calls.
 */
#include "platform/animation/springs/wind_volume.h"

#include <numbers>

#include "platform/base/clock.h"
#include "platform/scene/transform.h"

namespace selvik {
namespace {

constexpr float PULL_PER_STRENGTH = 0.2f;
constexpr float VEER = 0.3f;

/// How far `value` is through a cycle, in radians.
float Phase(double value, float cycle) {
    // The remainder is taken in double, so a long running time loses no precision: 7 in a cycle of
    // 2 gives 0.5, which is pi.
    return cycle > 0 ? static_cast<float>(std::fmod(value / cycle, 1) * 2 * std::numbers::pi) : 0;
}

}  // namespace

Vec3 WindVolume::TotalAt(Vec3 position) {
    Vec3 total(0);
    for (const auto* volume : Enabled())
        if (!volume->IsBeingDestroyed()) total += volume->PullAt(position);
    return total;
}

Vec3 WindVolume::PullAt(Vec3 position) const {
    const auto& pose = GetTransform();
    const Vec3 local = conjugate(pose.Rotation()) * (position - pose.Position());
    const float ripple = Phase(local.x + local.y + local.z, peakDistance);
    const float gust = std::sin(Phase(Clock::Time(), period) - ripple) * amplitude;
    const float spin = Phase(Clock::Time(), spinPeriod);
    // With amplitude 1 the gust runs from -1 to 1, and the forward part from 0 to 2.
    const Vec3 direction(VEER * gust * std::cos(spin), VEER * gust * std::sin(spin), 1 + gust);
    return pose.Rotation() * direction * (weight * strength * PULL_PER_STRENGTH);
}

}  // namespace selvik
