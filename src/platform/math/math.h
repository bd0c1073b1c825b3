#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

// Space is left-handed: x right, y up, z forward. Angles are degrees.

namespace selvik {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Mat4 = glm::mat4;
/// Identity by default. The constructor takes w first; `QuatXyzw` takes the order of files and packets.
using Quat = glm::quat;

constexpr Vec3 RIGHT{1, 0, 0};
constexpr Vec3 UP{0, 1, 0};
constexpr Vec3 FORWARD{0, 0, 1};

inline Quat QuatXyzw(float x, float y, float z, float w) { return {w, x, y, z}; }

/// NaN gives 0.
inline float Clamp01(float value) { return value > 0 ? (value < 1 ? value : 1) : 0; }

template <class T>
T LerpUnclamped(const T& a, const T& b, float t) {
    return a + (b - a) * t;
}
template <class T>
T Lerp(const T& a, const T& b, float t) {
    return LerpUnclamped(a, b, Clamp01(t));
}
/// Where `value` lies between `a` and `b`, in 0..1; 0 when they are equal.
inline float InverseLerp(float a, float b, float value) { return a == b ? 0 : Clamp01((value - a) / (b - a)); }
/// `value` wrapped into [0, length).
float Repeat(float value, float length);
/// The shortest turn from one angle to another, in -180..180.
float DeltaAngle(float from, float to);

/// A zero vector stays zero.
Vec2 Normalized(Vec2 vector);
Vec3 Normalized(Vec3 vector);
/// A zero quaternion becomes the identity.
Quat Normalized(Quat rotation);
/// 0..180; 0 when either has no length.
float Angle(Vec3 a, Vec3 b);
float Angle(Quat a, Quat b);
/// Turns the direction and blends the length.
Vec3 Slerp(Vec3 a, Vec3 b, float t);

// All three take the shorter way round.
Quat Lerp(Quat a, Quat b, float t);
Quat Slerp(Quat a, Quat b, float t);
Quat SlerpUnclamped(Quat a, Quat b, float t);

Quat AngleAxis(float degrees, Vec3 axis);
/// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
/// Each angle in [0, 360).
Vec3 ToEuler(Quat rotation);
Quat FromToRotation(Vec3 from, Vec3 to);
/// Turns `FORWARD` to `forward`; the identity for a zero vector.
Quat LookRotation(Vec3 forward, Vec3 up = UP);

/// Scales, then rotates, then moves.
Mat4 Compose(Vec3 position, Quat rotation, Vec3 scale);

}  // namespace selvik
