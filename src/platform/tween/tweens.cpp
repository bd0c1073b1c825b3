/*
 * Makes tweens for a scene object's pose, all through one template that joins a getter and a
 * setter of its transform.
 */
#include "platform/tween/tweens.h"

#include "platform/scene/scene_object.h"

namespace selvik::Tweens {
namespace {

// Not a template, so for quaternions it is chosen over the general `Between`. Unclamped, so that
// an ease beyond 1 turns past the goal.
Quat Between(const Quat& from, const Quat& to, float progress) {
    return progress == 1 ? to : SlerpUnclamped(from, to, progress);
}
using Tweens::Between;

template <class T>
Tween Pose(SceneObject& target, T (Transform::*get)() const, void (Transform::*set)(const T&), T to, float seconds) {
    // The transform is captured by reference, which holds because a tween calls neither function
    // once its target is gone.
    return {target, seconds, [=, &transform = target.transform] {
                const T from = (transform.*get)();
                return [=, &transform](float progress) { (transform.*set)(Between(from, to, progress)); };
            }};
}

}  // namespace

Tween Position(SceneObject& target, Vec3 to, float seconds) {
    return Pose(target, &Transform::Position, &Transform::SetPosition, to, seconds);
}

Tween LocalPosition(SceneObject& target, Vec3 to, float seconds) {
    return Pose(target, &Transform::LocalPosition, &Transform::SetLocalPosition, to, seconds);
}

Tween Scale(SceneObject& target, Vec3 to, float seconds) {
    return Pose(target, &Transform::LocalScale, &Transform::SetLocalScale, to, seconds);
}

Tween Rotation(SceneObject& target, Quat to, float seconds) {
    return Pose(target, &Transform::Rotation, &Transform::SetRotation, to, seconds);
}

Tween LocalRotation(SceneObject& target, Quat to, float seconds) {
    return Pose(target, &Transform::LocalRotation, &Transform::SetLocalRotation, to, seconds);
}

}  // namespace selvik::Tweens
