#pragma once

#include "sample_content/performers/figure.h"

namespace sample_content {

constexpr float FULL_TURN = 6.2831853f;

using Binding = std::function<Weights(Vec3 position)>;

Binding FixedTo(int bone);
/// `figure` must outlive it.
Binding BoundAlong(const Figure& figure, std::vector<int> chain, float softness);

/// A smooth line through all of `points`, from 0 to 1.
template <class T>
T Through(const std::vector<T>& points, float t) {
    const int last = static_cast<int>(points.size()) - 1;
    const float at = glm::clamp(t, 0.f, 1.f) * static_cast<float>(last);
    const int i = std::min(static_cast<int>(at), last - 1);
    const float f = at - static_cast<float>(i);
    const T &b = points[i], &c = points[i + 1];
    const T a = i > 0 ? points[i - 1] : b * 2.f - c, d = i + 2 <= last ? points[i + 2] : c * 2.f - b;
    return b + 0.5f * f * (c - a + f * (2.f * a - 5.f * b + 4.f * c - d + f * (3.f * (b - c) + d - a)));
}

/// A limb, a lock of hair, a ribbon: ovals strung along a line.
struct Tube {
    std::vector<Vec3> path;
    /// Along the whole of it: sideways, and toward `front`.
    std::vector<Vec2> radii;
    /// The direction of the second radius, at a point of the path.
    std::function<Vec3(Vec3 center)> front = [](Vec3) { return selvik::FORWARD; };
    int sides = 8;
    int rings = 6;
};

using Coloring = std::function<Vec3(Vec3 position)>;

Coloring Plain(unsigned rgb);
void AddTube(Part& part, Finish finish, const Tube& tube, const Coloring& color, const Binding& binding);
/// Two loops, two ends and a knot, facing `front`.
void AddBow(Part& part, Vec3 center, Vec3 front, float size, unsigned rgb, const Binding& binding);

}  // namespace sample_content
