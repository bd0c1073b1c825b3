#pragma once

#include "platform/assets/fields.h"

namespace selvik {

/// Where the viewer stands in a greeting room, and the Euler angles to which the view is recentred there.
struct GreetingParam {
    Vec3 defaultPosition{0};
    Quat defaultRotation{};
    Vec3 defaultRecenterAngle{0};
    Vec3 waitingPosition{0};
    Vec3 waitingRecenterAngle{0};
    Vec3 myTurnPosition{0};
    Vec3 myTurnRecenterAngle{0};
    Vec3 endPosition{0};
    Vec3 endRecenterAngle{0};

    SELVIK_DATA(GreetingParam, defaultPosition, defaultRotation, defaultRecenterAngle, waitingPosition,
                waitingRecenterAngle, myTurnPosition, myTurnRecenterAngle, endPosition, endRecenterAngle)
};

}  // namespace selvik
