#pragma once

#include "platform/math/math.h"

namespace selvik {

/// An upright rectangle, from its bottom left corner to its top right one.
struct Rect {
    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Center() const { return (min + max) / 2.f; }
    /// The point at those fractions of its width and height.
    Vec2 At(Vec2 fraction) const { return min + Size() * fraction; }

    bool IsEmpty() const { return !(min.x < max.x && min.y < max.y); }
    bool Contains(Vec2 point) const { return Contains(Rect{point, point}); }
    bool Contains(const Rect& other) const {
        return min.x <= other.min.x && min.y <= other.min.y && other.max.x <= max.x && other.max.y <= max.y;
    }
    bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }

    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    Rect Grown(float amount) const { return {min - amount, max + amount}; }
    Rect Moved(Vec2 by) const { return {min + by, max + by}; }

    bool operator==(const Rect&) const = default;

    Vec2 min{0};
    Vec2 max{0};
};

}  // namespace selvik
