/*
 * Builds the vector, angle and rotation helpers on glm. Tiny lengths count as zero: normalizing
 * then yields a zero vector or the identity, and the functions that need an axis or a direction
 * test for that result and fall back. `TurnAxis`, `Angle` and `AngleAxis` together make up both
 * `FromToRotation` and the `Vec3` form of `Slerp`.
 */
#include "platform/math/math.h"

#include <cmath>

namespace selvik {
namespace {

constexpr float TINY_LENGTH = 1e-5f;

template <class Vector>
Vector NormalizedOrZero(Vector vector) {
    const float length = glm::length(vector);
    return length > TINY_LENGTH ? vector / length : Vector(0);
}

// Crosses with `UP` when `direction` is close to the x axis, where the cross with `RIGHT` would
// vanish.
Vec3 AnyPerpendicular(Vec3 direction) {
    return Normalized(glm::cross(direction, std::abs(direction.x) < 0.9f ? RIGHT : UP));
}

// Parallel directions have no cross product. For opposite ones any perpendicular serves the half
// turn; for equal ones the angle is 0 and the axis does not matter.
Vec3 TurnAxis(Vec3 from, Vec3 to) {
    const Vec3 axis = Normalized(glm::cross(from, to));
    return axis == Vec3(0) ? AnyPerpendicular(from) : axis;
}

}  // namespace

float Repeat(float value, float length) {
    const float wrapped = value - std::floor(value / length) * length;
    // Rounding can land on `length` itself: a tiny negative value plus 360 gives 360, which must
    // become 0.
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}

float DeltaAngle(float from, float to) {
    const float turn = Repeat(to - from, 360);
    // From 10 to 350 the wrapped turn is 340, so the result is -20.
    return turn > 180 ? turn - 360 : turn;
}

Vec2 Normalized(Vec2 vector) { return NormalizedOrZero(vector); }

Vec3 Normalized(Vec3 vector) { return NormalizedOrZero(vector); }

Quat Normalized(Quat rotation) {
    const float length = glm::length(rotation);
    return length > TINY_LENGTH ? rotation / length : Quat();
}

float Angle(Vec3 a, Vec3 b) {
    if (a == Vec3(0) || b == Vec3(0)) return 0;
    // Needs no unit vectors, and stays precise near 0 and 180, where an arc cosine would not.
    return glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
}

float Angle(Quat a, Quat b) {
    const Quat turn = glm::conjugate(a) * b;
    // A quaternion and its negative are the same rotation; dropping the sign of w measures the
    // shorter turn.
    return glm::degrees(2 * std::atan2(glm::length(Vec3(turn.x, turn.y, turn.z)), std::abs(turn.w)));
}

Vec3 Slerp(Vec3 a, Vec3 b, float t) {
    const Vec3 from = Normalized(a);
    const Vec3 to = Normalized(b);
    if (from == Vec3(0) || to == Vec3(0)) return Lerp(a, b, t);
    const float angle = Angle(from, to);
    // Nearly parallel directions give no reliable axis, and a straight blend is as good there.
    if (angle < 0.01f) return Lerp(a, b, t);
    return AngleAxis(angle * Clamp01(t), TurnAxis(from, to)) * from * Lerp(glm::length(a), glm::length(b), t);
}

Quat Lerp(Quat a, Quat b, float t) {
    t = Clamp01(t);
    return Normalized(a * (1 - t) + b * (glm::dot(a, b) < 0 ? -t : t));
}

Quat Slerp(Quat a, Quat b, float t) { return SlerpUnclamped(a, b, Clamp01(t)); }

Quat SlerpUnclamped(Quat a, Quat b, float t) { return Normalized(glm::slerp(a, b, t)); }

Quat AngleAxis(float degrees, Vec3 axis) {
    axis = Normalized(axis);
    return axis == Vec3(0) ? Quat() : glm::angleAxis(glm::radians(degrees), axis);
}

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::angleAxis(radians.y, UP) * glm::angleAxis(radians.x, RIGHT) * glm::angleAxis(radians.z, FORWARD);
}

Vec3 ToEuler(Quat rotation) {
    const glm::dmat3 m = glm::mat3_cast(glm::normalize(glm::dquat(rotation)));
    // The horizontal length of the turned forward axis, which is the cosine of the pitch; near 0
    // the heading can't be read from it.
    const double level = std::hypot(m[2].x, m[2].z);
    glm::dvec3 radians(std::atan2(-m[2].y, level), 0, 0);
    if (level > 1e-4) {
        radians.y = std::atan2(m[2].x, m[2].z);
        radians.z = std::atan2(m[0].y, m[1].y);
    } else {
        // Looking straight up or down, y and z turn about the same axis; y takes it all.
        radians.y = std::atan2(-m[0].z, m[0].x);
    }
    // Rounding must not turn 0 into 359.99997.
    const auto wrap = [](double angle) { return std::abs(angle) < 1e-6 ? 0 : Repeat(glm::degrees(angle), 360); };
    return {wrap(radians.x), wrap(radians.y), wrap(radians.z)};
}

Quat FromToRotation(Vec3 from, Vec3 to) {
    from = Normalized(from);
    to = Normalized(to);
    return AngleAxis(Angle(from, to), TurnAxis(from, to));
}

Quat LookRotation(Vec3 forward, Vec3 up) {
    forward = Normalized(forward);
    const Vec3 right = Normalized(glm::cross(up, forward));
    // Either `forward` is zero, or it runs along `up` and leaves the roll open.
    if (right == Vec3(0)) return FromToRotation(FORWARD, forward);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale) {
    const glm::mat3 axes = glm::mat3_cast(rotation);
    return {Vec4(axes[0] * scale.x, 0), Vec4(axes[1] * scale.y, 0), Vec4(axes[2] * scale.z, 0), Vec4(position, 1)};
}

}  // namespace selvik
