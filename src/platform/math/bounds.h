#pragma once

#include <limits>

#include "platform/math/math.h"

namespace selvik {

/// A box along the axes. It is empty until it is given a point.
struct Bounds {
    bool IsEmpty() const { return !(min.x <= max.x); }
    Vec3 Center() const { return (min + max) * 0.5f; }
    Vec3 Size() const { return max - min; }

    void Include(Vec3 point) { Include({point, point}); }
    void Include(const Bounds& other) {
        min = glm::min(min, other.min);
        max = glm::max(max, other.max);
    }
    Bounds Grown(float margin) const { return {min - margin, max + margin}; }
    /// The box around this one after `matrix` has moved it.
    Bounds Transformed(const Mat4& matrix) const {
        if (IsEmpty()) return {};
        const Vec3 half = Size() * 0.5f;
        const Vec3 center = matrix * Vec4(Center(), 1);
        const Vec3 reach = abs(matrix[0]) * half.x + abs(matrix[1]) * half.y + abs(matrix[2]) * half.z;
        return {center - reach, center + reach};
    }

    Vec3 min{std::numeric_limits<float>::infinity()};
    Vec3 max{-std::numeric_limits<float>::infinity()};
};

}  // namespace selvik
