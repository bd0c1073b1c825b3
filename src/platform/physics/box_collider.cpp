/*
 * Casts rays at boxes: `CastRay` asks the enabled colliders in turn and keeps the nearest hit, and
 * `Intersect` moves the ray into the box's turned space and clips it against three pairs of faces.
 */
#include "platform/physics/box_collider.h"

#include "platform/scene/scene_object.h"

namespace selvik {

std::optional<float> BoxCollider::Intersect(const Ray& ray) const {
    // Turned but not scaled, so that distances stay those of the world and a flattened object still works.
    const auto& pose = GetTransform();
    const Quat toBox = conjugate(pose.Rotation());
    const Vec3 origin = toBox * (ray.origin - pose.TransformPoint(center));
    const Vec3 direction = toBox * ray.direction;
    // A negative scale must not give a negative half size.
    const Vec3 half = abs(size * pose.Scale()) * 0.5f;
    // Zero when two sides or more are 0, as no face then has any area.
    if (half.x * half.y + half.y * half.z + half.z * half.x == 0) return {};

    float enter = -std::numeric_limits<float>::infinity();
    float leave = std::numeric_limits<float>::infinity();
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to these faces cannot be divided by its direction; it misses unless it
        // runs between them.
        if (direction[axis] == 0) {
            if (std::abs(origin[axis]) > half[axis]) return {};
            continue;
        }
        // With half 1, origin -3 and direction 1, it enters at 2 and leaves at 4.
        const float face = std::copysign(half[axis], direction[axis]);
        enter = std::max(enter, (-face - origin[axis]) / direction[axis]);
        leave = std::min(leave, (face - origin[axis]) / direction[axis]);
    }
    if (enter >= 0 && enter <= leave) return enter;
    return {};
}

std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, std::int32_t layerMask) {
    std::optional<RayHit> nearest;
    for (auto* collider : BoxCollider::Enabled()) {
        const bool isInMask = (static_cast<std::uint32_t>(layerMask) >> collider->Owner().Layer() & 1) != 0;
        if (!isInMask || collider->IsBeingDestroyed()) continue;
        const auto distance = collider->Intersect(ray);
        if (distance && *distance <= maxDistance && (!nearest || *distance < nearest->distance))
            nearest = {collider, ray.PointAt(*distance), *distance};
    }
    return nearest;
}

}  // namespace selvik
