/*
 * Edits triangle parts in place, and returns the part so that calls can be chained. Corners are
 * indices into the points, so whatever joins parts must shift them, and the order of three corners
 * decides which side is the front. Skinning and mapping by height read the positions as they are
 * at that moment, so their place before or after `Transform` matters.
 */
#include "sample_content/modelling/part.h"

#include <glm/gtx/transform.hpp>

namespace sample_content {

// The sums matter for a bone on both sides: with shares of 1 and 1 it stays at 1.
Weights Mix(const Weights& from, const Weights& to, float share) {
    Weights mixed;
    for (const auto& [bone, weight] : from) mixed[bone] += weight * (1 - share);
    for (const auto& [bone, weight] : to) mixed[bone] += weight * share;
    return mixed;
}

// With A at 1 and B at 2, a place of 1.25 gives A 0.75 and B 0.25. Beyond either end the last bone
// holds alone. Needs at least one bone.
Weights WeightRamp::At(float place) const {
    const auto above = bones.lower_bound(place);
    if (above == bones.begin()) return {{above->second, 1}};
    const auto below = std::prev(above);
    if (above == bones.end()) return {{below->second, 1}};
    return Mix({{below->second, 1}}, {{above->second, 1}}, selvik::InverseLerp(below->first, above->first, place));
}

std::string OtherSide(const std::string& bone) {
    if (bone.starts_with("Left")) return "Right" + bone.substr(4);
    return bone.starts_with("Right") ? "Left" + bone.substr(5) : bone;
}

Part& Part::Add(const Part& other) {
    // Must come before the points are added, while their count is still the offset: after 4
    // points, corner 0 becomes 4.
    for (const int corner : other.corners) corners.push_back(corner + static_cast<int>(points.size()));
    points.insert(points.end(), other.points.begin(), other.points.end());
    return *this;
}

Part& Part::AddMirrored() {
    Part image = *this;
    for (auto& point : image.points)
        for (const auto& [bone, weight] : std::exchange(point.weights, {})) point.weights[OtherSide(bone)] = weight;
    // The negative scale makes `Transform` turn the triangles over, so the image faces outward
    // too.
    return Add(image.Transform(glm::scale(Vec3(-1, 1, 1))));
}

Part& Part::Transform(const Mat4& matrix) {
    // The inverse transpose keeps normals upright on a surface that is scaled unevenly. The matrix
    // must have an inverse.
    const glm::mat3 forNormals = transpose(inverse(glm::mat3(matrix)));
    for (auto& point : points) {
        point.position = matrix * Vec4(point.position, 1);
        point.normal = normalize(forNormals * point.normal);
    }
    return determinant(matrix) < 0 ? TurnOver() : *this;
}

Part& Part::TurnOver() {
    // Reversing the whole list keeps the triples together: a b c d e f becomes f e d c b a.
    std::ranges::reverse(corners);
    return *this;
}

Part& Part::Smooth() {
    const auto placeOf = [](const Point& point) {
        // Cells of 0.05 mm. The shift keeps coordinates at whole or half cells off a cell's
        // border, where rounding errors would part them.
        const glm::ivec3 cell = round(point.position * 20'000.0f + 0.123f);
        return std::array{cell.x, cell.y, cell.z};
    };
    std::map<std::array<int, 3>, Vec3> sums;
    for (std::size_t i = 0; i < corners.size(); ++i) {
        // Goes round within the triangle: for i = 4, steps 0, 1 and 2 give corners 4, 5 and 3.
        const auto corner = [&](std::size_t step) { return points[corners[i - i % 3 + (i + step) % 3]]; };
        const Vec3 first = selvik::Normalized(corner(1).position - corner(0).position);
        const Vec3 second = selvik::Normalized(corner(2).position - corner(0).position);
        // By angle, so that it does not matter which way a quad was cut.
        sums[placeOf(corner(0))] += selvik::Normalized(cross(first, second)) * selvik::Angle(first, second);
    }
    // Where opposite faces cancel out, as on the two sides of a thin sheet, the point keeps its
    // normal.
    for (auto& point : points)
        if (const Vec3 sum = sums[placeOf(point)]; length(sum) > 0.01f) point.normal = normalize(sum);
    return *this;
}

Part& Part::Skin(const std::function<Weights(Vec3)>& weightsAt) {
    for (auto& point : points) point.weights = weightsAt(point.position);
    return *this;
}

Part& Part::Skin(const std::string& bone) {
    return Skin([&](Vec3) { return Weights{{bone, 1}}; });
}

Part& Part::SkinByHeight(const WeightRamp& ramp) {
    return Skin([&](Vec3 position) { return ramp.At(position.y); });
}

// From top 2 to bottom 1, a height of 1.75 maps to 0.25. The two must differ.
Part& Part::MapHeight(float top, float bottom) {
    // Short of the edges, where a repeating texture would show its other end.
    for (auto& point : points) point.uv.y = std::clamp((top - point.position.y) / (top - bottom), 0.01f, 0.99f);
    return *this;
}

}  // namespace sample_content
