#pragma once

#include "platform/scene/scene_object.h"

namespace selvik {

/// Round shapes that the spring bones which list it cannot enter.
class SpringCollider : public Component {
public:
    /// In its object's space: a ball, or with `end` a capsule.
    struct Shape {
        Vec3 center{0};
        std::optional<Vec3> end;
        float radius = 0.1f;

        SELVIK_DATA(Shape, center, end, radius)
    };

    /// The nearest place for a ball at which it is outside the shapes.
    Vec3 PushOut(Vec3 point, float radius) const;

    std::vector<Shape> shapes;

    SELVIK_FIELDS(SpringCollider, Component, shapes)
};

}  // namespace selvik
