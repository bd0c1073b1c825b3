#pragma once

#include "platform/animation/springs/spring_joint.h"

namespace selvik {

/// The order in which an avatar's pose is finished in each frame. Whatever poses the body comes before all of these.
namespace AvatarLateOrder {

constexpr int RESTORER = SPRING_LATE_ORDER - 20;
constexpr int BEFORE_SPRINGS = SPRING_LATE_ORDER - 10;
constexpr int MIXER = SPRING_LATE_ORDER + 10;
constexpr int SUB_BONES = SPRING_LATE_ORDER + 20;
constexpr int GAZE = SPRING_LATE_ORDER + 30;
constexpr int SEPARATE_HEAD = SPRING_LATE_ORDER + 40;
/// What only reads the finished pose.
constexpr int FOLLOWERS = SPRING_LATE_ORDER + 50;

}  // namespace AvatarLateOrder

}  // namespace selvik
