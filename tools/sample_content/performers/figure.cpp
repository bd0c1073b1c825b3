/*
 * Builds a model as plain data: Part collects grids of quads and their morphs, and Figure collects
 * numbered bones and shares points out among them. Bones and triangle corners are indices into
 * growing vectors, so nothing may be reordered once its number has been handed out.
 */
#include "sample_content/performers/figure.h"

#include <stdexcept>

namespace sample_content {

using selvik::Normalized;

Vec3 Hue(unsigned rgb) { return Vec3(rgb >> 16 & 255, rgb >> 8 & 255, rgb & 255) / 255.f; }

void Part::AddSurface(Finish finish, int columns, int rows, const std::function<Point(float u, float v)>& at) {
    constexpr float STEP = 0.01f;
    const int first = static_cast<int>(points.size());
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const float u = static_cast<float>(column) / static_cast<float>(columns);
            const float v = static_cast<float>(row) / static_cast<float>(rows);
            Point point = at(u, v);
            if (point.normal == Vec3(0)) {
                // Steps past 0 and 1 in u without a clamp, so `at` must accept about -0.01 to
                // 1.01. In v the step is clamped, and so one-sided at the ends.
                const Vec3 across = Normalized(100.f * (at(u + STEP, v).position - at(u - STEP, v).position));
                const Vec3 along = at(u, std::min(v + STEP, 1.f)).position - at(u, std::max(v - STEP, 0.f)).position;
                const Vec3 outward = Normalized(point.position - point.inside);
                const Vec3 normal = Normalized(glm::cross(across, Normalized(100.f * along)));
                // At a tip the surface has no direction of its own.
                point.normal = normal == Vec3(0) ? outward : glm::dot(normal, outward) < 0 ? -normal : normal;
            }
            if (point.normal == Vec3(0)) point.normal = selvik::UP;
            points.push_back(std::move(point));
        }
    }
    auto& corners = triangles[static_cast<int>(finish)];
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // With 2 columns and first = 0, the first quad has a = 0 and b = 3, and gives the
            // triangles 0, 1, 4 and 0, 4, 3.
            const int a = first + row * (columns + 1) + column, b = a + columns + 1;
            corners.insert(corners.end(), {a, a + 1, b + 1, a, b + 1, b});
        }
    }
}

void Part::AddMorph(std::string morphName, const Part& pose) {
    auto& moves = morphs.emplace_back(std::move(morphName), std::vector<Vec3>()).second;
    // Point i of one part is matched with point i of the other, so the pose must be built by the
    // same calls in the same order. If it has fewer points, at() throws.
    for (std::size_t i = 0; i < points.size(); ++i) moves.push_back(pose.points.at(i).position - points[i].position);
}

int Figure::AddBone(std::string name, int parent, Vec3 position) {
    bones.push_back({std::move(name), parent, position});
    return static_cast<int>(bones.size()) - 1;
}

std::vector<int> Figure::AddChain(const std::string& name, int parent, std::span<const Vec3> positions) {
    std::vector<int> chain;
    for (const Vec3& position : positions)
        parent = chain.emplace_back(AddBone(name + std::to_string(chain.size() + 1), parent, position));
    return chain;
}

int Figure::Find(std::string_view name) const {
    const auto found = std::ranges::find(bones, name, &Bone::name);
    if (found == bones.end()) throw std::logic_error("no bone is named " + std::string(name));
    return static_cast<int>(found - bones.begin());
}

Weights Figure::Along(std::span<const int> chain, Vec3 position, float softness) const {
    // Walks back from the tip to the first joint that the point has passed or nearly reached; the
    // chain needs at least one bone. At the joint itself the shares are 0.5 and 0.5. With a
    // softness of 0.02, a point 0.01 past it gets 0.84 and 0.16.
    for (std::size_t i = chain.size() - 1; i > 0; --i) {
        const Vec3 joint = bones[chain[i]].position;
        const float past = glm::dot(position - joint, Normalized(joint - bones[chain[i - 1]].position));
        if (past <= -softness) continue;
        const float share = glm::smoothstep(-softness, softness, past);
        return {{chain[i], share}, {chain[i - 1], 1 - share}};
    }
    return {{chain.front(), 1}};
}

}  // namespace sample_content
