/*
 * Moves a ball's centre out of balls and capsules, one shape after the other, in world space.
 */
#include "platform/animation/springs/spring_collider.h"

namespace selvik {

Vec3 SpringCollider::PushOut(Vec3 point, float radius) const {
    const Mat4 toWorld = GetTransform().LocalToWorld();
    const float scale = length(Vec3(toWorld[0]));
    for (const auto& shape : shapes) {
        Vec3 nearest = toWorld * Vec4(shape.center, 1);
        if (shape.end) {
            const Vec3 axis = Vec3(toWorld * Vec4(*shape.end, 1)) - nearest;
            if (const float square = dot(axis, axis); square > 0)
                nearest += axis * Clamp01(dot(point - nearest, axis) / square);
        }
        // A shape radius of 0.1 at scale 2 and a ball of 0.02 give a clearance of 0.22; a nearer
        // point is moved out to it.
        const float clearance = shape.radius * scale + radius;
        if (distance(point, nearest) < clearance) point = nearest + Normalized(point - nearest) * clearance;
    }
    return point;
}

}  // namespace selvik
