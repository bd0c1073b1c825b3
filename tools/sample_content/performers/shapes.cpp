#include "sample_content/performers/shapes.h"

namespace sample_content {

using selvik::Normalized;

Binding FixedTo(int bone) {
    return [bone](Vec3) { return Weights{{bone, 1}}; };
}

Binding BoundAlong(const Figure& figure, std::vector<int> chain, float softness) {
    return [&figure, chain = std::move(chain), softness](Vec3 position) {
        return figure.Along(chain, position, softness);
    };
}

Coloring Plain(unsigned rgb) {
    return [rgb](Vec3) { return Hue(rgb); };
}

void AddTube(Part& part, Finish finish, const Tube& tube, const Coloring& color, const Binding& binding) {
    part.AddSurface(finish, tube.sides, tube.rings, [&](float u, float v) {
        const Vec3 center = Through(tube.path, v);
        const Vec3 along = Normalized(100.f * (Through(tube.path, v + 0.01f) - Through(tube.path, v - 0.01f)));
        const Vec3 side = Normalized(glm::cross(along, tube.front(center)));
        const Vec2 radius = glm::max(Through(tube.radii, v), 0.f);
        const Vec3 position = center + side * radius.x * std::cos(u * FULL_TURN) +
                              glm::cross(side, along) * radius.y * std::sin(u * FULL_TURN);
        const Vec3 inside = radius.x > 0 ? center : Through(tube.path, v < 0.5f ? 0.05f : 0.95f);
        return Point{position, inside, color(position), binding(position)};
    });
}

void AddBow(Part& part, Vec3 center, Vec3 front, float size, unsigned rgb, const Binding& binding) {
    const Vec3 side = Normalized(glm::cross(selvik::UP, front)), up = glm::cross(front, side);
    const auto add = [&](Vec2 from, Vec2 to, std::vector<Vec2> radii, int rings) {
        for (Vec2& radius : radii) radius *= size;
        const auto place = [&](Vec2 at) { return center + (side * at.x + up * at.y) * size; };
        AddTube(part, Finish::Detail, {{place(from), place(to)}, radii, [&](Vec3) { return front; }, 4, rings},
                Plain(rgb), binding);
    };
    for (const float hand : {-1.f, 1.f}) {
        add({0, 0}, {hand, 0.18f}, {{0.1, 0.08}, {0.32, 0.16}, {0.48, 0.2}, {0.44, 0.14}, {0, 0}}, 4);
        add({0, 0}, {hand * 0.5f, -1.05f}, {{0.08, 0.04}, {0.17, 0.05}, {0.2, 0.05}, {0, 0}}, 3);
    }
    add({0, 0.24f}, {0, -0.24f}, {{0, 0}, {0.2, 0.24}, {0.2, 0.24}, {0, 0}}, 3);
}

}  // namespace sample_content
