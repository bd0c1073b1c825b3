#pragma once

#include "platform/math/ray.h"
#include "platform/render/listed.h"

namespace selvik {

/// A box in its object's space that rays can hit.
class BoxCollider : public Listed<BoxCollider> {
public:
    /// How far along the ray it enters the box. Nothing when it misses, or starts inside.
    std::optional<float> Intersect(const Ray& ray) const;

    Vec3 center{0};
    /// One side may be 0.
    Vec3 size{1};

    SELVIK_FIELDS(BoxCollider, Component, center, size)
};

struct RayHit {
    /// Good until the end of the frame.
    BoxCollider* collider = nullptr;
    Vec3 point{0};
    float distance = 0;
};

/// The nearest hit among the enabled colliders whose object's layer has its bit in `layerMask`.
std::optional<RayHit> CastRay(const Ray& ray, float maxDistance, std::int32_t layerMask = -1);

}  // namespace selvik
