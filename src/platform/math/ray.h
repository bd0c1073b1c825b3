/*
 * Pairs a start point with a direction.
 */
#pragma once

#include "platform/math/math.h"

namespace selvik {

struct Ray {
    // Negative distances lie behind `origin`.
    Vec3 PointAt(float distance) const { return origin + direction * distance; }

    Vec3 origin{0};
    /// Of length 1.
    Vec3 direction = FORWARD;
};

}  // namespace selvik
