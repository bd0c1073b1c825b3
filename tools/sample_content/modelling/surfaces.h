#pragma once

#include "sample_content/modelling/part.h"

namespace sample_content {

inline float Share(int index, int count) { return static_cast<float>(index) / static_cast<float>(count); }
/// Degrees from +z toward +x, on the floor.
inline Vec3 Heading(float degrees) { return {std::sin(glm::radians(degrees)), 0, std::cos(glm::radians(degrees))}; }

/// A smooth curve through two or more values, which lie evenly between 0 and 1.
template <class T>
T Along(const std::vector<T>& values, float share) {
    const int last = static_cast<int>(values.size()) - 1;
    const float place = selvik::Clamp01(share) * static_cast<float>(last);
    const int i = std::min(static_cast<int>(place), last - 1);
    const float t = place - static_cast<float>(i);
    const T &from = values[i], &to = values[i + 1];
    const T step = to - from;
    const T leaving = i > 0 ? (to - values[i - 1]) / 2.0f : step;
    const T arriving = i + 1 < last ? (values[i + 2] - from) / 2.0f : step;
    return from + step * t + ((leaving - step) * (1 - t) - (arriving - step) * t) * t * (1 - t);
}

/// Columns by rows of quads, with the whole texture on them. `at` gets u and v, 0..1. The front is the side from which
/// u runs to the right and v down.
Part Patch(int columns, int rows, const std::function<Vec3(float u, float v)>& at);

/// An ellipse. The middle column of a texture lies toward `front`.
struct Ring {
    Vec3 center;
    Vec3 across;
    Vec3 front;
};

/// A tube through rings. A ring of no size closes an end.
Part Loft(const std::vector<Ring>& rings, int sides);
/// Level rings, each as height, half the width, half the depth, and how far forward it is.
Part Column(const std::vector<Vec4>& rings, int sides);
Part Ball(Vec3 center, Vec3 radii, int sides);

/// A lock of hair or a ribbon: a flattened tube along a curve.
struct Strand {
    Part Build() const;

    std::vector<Vec3> path;
    /// Half widths along it.
    std::vector<float> widths;
    /// Its thickness as a share of its width.
    float thickness = 0.3f;
    /// Where its flat side faces, at a point of the path.
    std::function<Vec3(Vec3)> facing = [](Vec3) { return FORWARD; };
    int segments = 6;
    int sides = 4;
};

/// A cushion with that outline, in the x-y plane. The whole outline must be visible from the origin.
Part Cushion(const std::vector<Vec2>& outline, float depth);

}  // namespace sample_content
