/*
 * Builds parts from curves and outlines. `Patch` lays a grid over a function, and `Loft` bends
 * such a grid round a list of rings; columns, balls and strands only work out rings for it.
 * `Cushion` makes its own triangles. The results have smooth normals but no weights, so skinning
 * is left to the caller.
 */
#include "sample_content/modelling/surfaces.h"

namespace sample_content {

Part Patch(int columns, int rows, const std::function<Vec3(float, float)>& at) {
    Part part;
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            const Vec2 uv(Share(column, columns), Share(row, rows));
            part.points.push_back({at(uv.x, uv.y), uv});
            // The last row and column add points but start no quad.
            if (row == rows || column == columns) continue;
            const int above = row * (columns + 1) + column, below = above + columns + 1;
            // With 2 columns, the quad at row 1, column 0 has above 3 and below 6: triangles 3 4 6
            // and 4 7 6.
            part.corners.insert(part.corners.end(), {above, above + 1, below, above + 1, below + 1, below});
        }
    }
    return part.Smooth();
}

Part Loft(const std::vector<Ring>& rings, int sides) {
    const int spans = static_cast<int>(rings.size()) - 1;
    Part tube = Patch(sides, spans, [&](float u, float v) {
        // Each row falls on one ring; rounding only removes the error of the division.
        const Ring& ring = rings[std::lround(v * static_cast<float>(spans))];
        // The middle, u = 0.5, is heading 0, the front. Both edges meet at the back, as separate
        // points with their own u.
        const Vec3 heading = Heading(360 * u - 180);
        return ring.center + ring.across * heading.x + ring.front * heading.z;
    });

    // Half of the triangles at a closed end have no area.
    const auto corners = std::exchange(tube.corners, {});
    for (auto corner = corners.begin(); corner != corners.end(); corner += 3) {
        const auto at = [&](int i) { return tube.points[corner[i]].position; };
        if (at(0) != at(1) && at(1) != at(2) && at(2) != at(0))
            tube.corners.insert(tube.corners.end(), corner, corner + 3);
    }

    // A negative sum means that most of the surface faces its ring centres, which depends on the
    // rings' order and axes. Turning over leaves normals alone, so they are smoothed again.
    float outward = 0;
    for (int i = 0; i < std::ssize(tube.points); ++i)
        outward += dot(tube.points[i].normal, tube.points[i].position - rings[i / (sides + 1)].center);
    return outward < 0 ? tube.TurnOver().Smooth() : tube;
}

Part Column(const std::vector<Vec4>& rings, int sides) {
    std::vector<Ring> level;
    for (const Vec4& ring : rings) level.push_back({{0, ring[0], ring[3]}, RIGHT * ring[1], FORWARD * ring[2]});
    return Loft(level, sides);
}

Part Ball(Vec3 center, Vec3 radii, int sides) {
    std::vector<Ring> rings;
    for (int i = 0, count = sides / 2; i <= count; ++i) {
        const Vec3 turn = Heading(180 * Share(i, count));
        // Exactly 0 at the poles, where a rounded sine would leave slivers that `Loft` does not
        // drop.
        const Vec3 reach = i % count == 0 ? Vec3(0) : radii * turn.x;
        rings.push_back({center + UP * radii * turn.z, RIGHT * reach, FORWARD * reach});
    }
    return Loft(rings, sides);
}

Part Strand::Build() const {
    std::vector<Ring> rings;
    for (int i = 0; i <= segments; ++i) {
        // The smooth curve can dip below 0 between small widths.
        const float share = Share(i, segments), width = std::max(Along(widths, share), 0.0f);
        const Vec3 center = Along(path, share);
        const Vec3 ahead = normalize(Along(path, share + 0.02f) - Along(path, share - 0.02f));
        // `facing` must not run along the path, or there is no direction across.
        const Vec3 across = normalize(cross(ahead, facing(center)));
        rings.push_back({center, across * width, cross(across, ahead) * width * thickness});
    }
    return Loft(rings, sides);
}

Part Cushion(const std::vector<Vec2>& outline, float depth) {
    Part cushion;
    const int count = static_cast<int>(outline.size());
    for (int i = 0; i < count; ++i) {
        cushion.points.push_back({Vec3(outline[i], 0)});
        // Each edge makes one triangle to the front tip, at index `count`, and a reversed one to
        // the back tip after it.
        cushion.corners.insert(cushion.corners.end(), {i, (i + 1) % count, count, (i + 1) % count, i, count + 1});
    }
    cushion.points.push_back({FORWARD * depth});
    cushion.points.push_back({FORWARD * -depth});
    // Lets the outline run either way round. Its first two points must not lie in line with the
    // origin.
    if (cross(Vec3(outline[0], 0), Vec3(outline[1], 0)).z < 0) cushion.TurnOver();
    return cushion.Smooth();
}

}  // namespace sample_content
