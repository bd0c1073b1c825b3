#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "platform/math/math.h"

// Models are made in the client's own space: x right, y up, z forward, in metres.

namespace sample_content {

using selvik::FORWARD, selvik::RIGHT, selvik::UP;
using selvik::Mat4, selvik::Quat, selvik::Vec2, selvik::Vec3, selvik::Vec4;

/// The share that each bone has in moving a point.
using Weights = std::map<std::string, float>;

Weights Mix(const Weights& from, const Weights& to, float share);

/// Bones along a line, each with the place where it alone holds. Between two places they blend.
struct WeightRamp {
    Weights At(float place) const;

    std::map<float, std::string> bones;
};

/// "Left" for "Right" at the start of a name, and the reverse.
std::string OtherSide(const std::string& bone);

struct Point {
    Vec3 position{0};
    /// From the top left of the texture.
    Vec2 uv{0};
    Vec3 normal = FORWARD;
    Weights weights;
};

/// Some triangles. The front of a, b, c is where cross(b - a, c - a) points.
struct Part {
    Part& Add(const Part& other);
    /// Adds its own mirror image in x, on the bones of the other side.
    Part& AddMirrored();
    Part& Transform(const Mat4& matrix);
    Part& TurnOver();
    /// Points at the same place get the same normal, so that an outline has no gaps.
    Part& Smooth();
    Part& Skin(const std::function<Weights(Vec3)>& weightsAt);
    Part& Skin(const std::string& bone);
    Part& SkinByHeight(const WeightRamp& ramp);
    /// Lays the texture's rows between two heights.
    Part& MapHeight(float top, float bottom);

    std::vector<Point> points;
    std::vector<int> corners;
};

}  // namespace sample_content
