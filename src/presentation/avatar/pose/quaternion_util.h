#pragma once

#include "platform/math/math.h"

namespace selvik {

namespace QuaternionUtil {

struct SwingAndTwist {
    Quat swing;
    Quat twist;
};

/// `rotation` is swing * twist, and the twist turns about `direction` alone.
inline SwingAndTwist DecompositeSwingAndTwist(Quat rotation, Vec3 direction) {
    const Vec3 axis = Normalized(direction);
    const Quat twist = Normalized(Quat(rotation.w, axis * dot(Vec3(rotation.x, rotation.y, rotation.z), axis)));
    return {rotation * inverse(twist), twist};
}

inline bool IsNaN(Quat rotation) { return any(isnan(rotation)); }

}  // namespace QuaternionUtil

}  // namespace selvik
