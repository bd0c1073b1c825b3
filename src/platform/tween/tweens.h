#pragma once

#include <cmath>

#include "platform/math/math.h"
#include "platform/tween/tween.h"

namespace selvik {

class SceneObject;

/// What can be tweened. All but `Value` start from the value that they find when their delay is over.
namespace Tweens {

/// Lands on `to` exactly. Whole numbers are rounded.
template <class T>
T Between(const T& from, const T& to, float progress) {
    if (progress == 1) return to;
    if constexpr (std::integral<T>) {
        return static_cast<T>(std::llround(std::lerp(static_cast<double>(from), static_cast<double>(to), progress)));
    } else {
        return LerpUnclamped(from, to, progress);
    }
}

/// Calls `set` with a number, vector or colour in every frame. `set` may rely on `target` being alive.
template <class T, std::invocable<T> Set>
Tween Value(const Tracked& target, T from, std::type_identity_t<T> to, float seconds, Set set) {
    return {target, seconds, [=] { return [=](float progress) { set(Between(from, to, progress)); }; }};
}

/// Any value with a getter and a setter: `Tweens::Property(*bar, &Bar::Fill, &Bar::SetFill, 1.0f, 0.3f)`.
template <std::derived_from<Tracked> Target, class Get, class Set, class T>
Tween Property(Target& target, Get get, Set set, T to, float seconds) {
    return {target, seconds, [=, &target] {
                const T from = std::invoke(get, target);
                return [=, &target](float progress) { std::invoke(set, target, Between(from, to, progress)); };
            }};
}

template <std::derived_from<Tracked> Target>
Tween Alpha(Target& target, float to, float seconds) {
    return Property(target, &Target::Alpha, &Target::SetAlpha, to, seconds);
}

template <std::derived_from<Tracked> Target>
Tween Volume(Target& target, float to, float seconds) {
    return Property(target, &Target::Volume, &Target::SetVolume, to, seconds);
}

Tween Position(SceneObject& target, Vec3 to, float seconds);
Tween LocalPosition(SceneObject& target, Vec3 to, float seconds);
Tween Scale(SceneObject& target, Vec3 to, float seconds);
inline Tween Scale(SceneObject& target, float to, float seconds) { return Scale(target, Vec3(to), seconds); }
// Both turn the shorter way.
Tween Rotation(SceneObject& target, Quat to, float seconds);
Tween LocalRotation(SceneObject& target, Quat to, float seconds);

}  // namespace Tweens
}  // namespace selvik
