/*
 * Reduces a direction to two limited angles off the face, then moves each eye part of the way
 * there. `Turn` measures the angles and `Eye::Next` applies them to the rotation that the bone had
 * at construction, so turns do not pile up from frame to frame. A step writes both eyes or
 * neither.
 */
#include "presentation/avatar/gaze/eye_rotator.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "presentation/avatar/pose/quaternion_util.h"

namespace selvik {
namespace {

/// How many degrees `direction` leans toward `axis`, once what it has along `ignored` is taken away.
float Lean(Vec3 direction, Vec3 axis, Vec3 ignored) {
    const Vec3 flat = Normalized(direction - ignored * dot(direction, ignored));
    // Rounding can push the dot product just past 1, where `asin` gives NaN.
    return glm::degrees(std::asin(std::clamp(dot(flat, axis), -1.0f, 1.0f)));
}

}  // namespace

EyeRotator::Eye::Eye(SceneObject* bone) : bone(bone) {
    if (bone) initial = previous = bone->transform.LocalRotation();
}

Quat EyeRotator::Eye::Next(float horizontal, float vertical, Quat correction, float fraction) const {
    const Quat axes = bone->transform.LocalRotation() * correction;
    // Starting from `previous`, not from the bone, keeps the motion smooth when an animation has
    // moved the bone in between.
    return Slerp(previous, AngleAxis(horizontal, axes * UP) * AngleAxis(vertical, axes * RIGHT) * initial, fraction);
}

EyeRotator::EyeRotator(const AvatarSettings& avatar)
    : hips(avatar.GetBoneTransform(HumanBone::Hips)),
      head(avatar.GetBoneTransform(HumanBone::Head)),
      left(avatar.GetBoneTransform(HumanBone::LeftEye)),
      right(avatar.GetBoneTransform(HumanBone::RightEye)) {}

Quat EyeRotator::FaceRotation(const EyeRotationSetting& setting) const {
    return head->transform.Rotation() * setting.diffHeadRotation;
}

Vec3 EyeRotator::HipsForward(const EyeRotationSetting& setting) const {
    return hips->transform.Rotation() * setting.diffHipsRotation * FORWARD;
}

void EyeRotator::Turn(Vec3 direction, const EyeRotationSetting& setting) {
    if (any(isnan(direction))) return;
    const Quat face = FaceRotation(setting);
    const Vec3 faceUp = face * UP;
    const Vec3 faceRight = face * RIGHT;
    // Positive is downward here: a target 12 degrees down with a `verticalUp` of 5 gives 5.
    const float vertical = glm::clamp(Lean(direction, -faceUp, faceRight), -setting.verticalDown, setting.verticalUp);
    const float horizontal = Lean(direction, faceRight, faceUp);

    // The turn is full once the target is `horizontalOuter` off centre; with no outer turn, at once.
    const float outerLimit = std::max(setting.horizontalOuter, 0.0f);
    // With the default setting, a target 2 degrees off gives a share of 0.4, so 2 degrees inward
    // and 1.6 outward; at 20 degrees it is 5 and 4.
    const float share = outerLimit > 0 ? Clamp01(std::abs(horizontal) / outerLimit) : (horizontal != 0 ? 1.0f : 0.0f);
    const float inner = share * setting.horizontalInner;
    const float outer = share * outerLimit * setting.horizontalOuterReducer;
    const float fraction = Clock::Delta() * setting.speed;
    // For a target on the right, the left eye turns toward the nose and the right eye away from
    // it.
    const Quat nextLeft = left.Next(horizontal > 0 ? inner : -outer, vertical, setting.diffLeftEyeRotation, fraction);
    const Quat nextRight =
        right.Next(horizontal > 0 ? outer : -inner, vertical, setting.diffRightEyeRotation, fraction);
    // A NaN kept in `previous` would spoil each later step, so both results are checked before
    // either is stored.
    if (QuaternionUtil::IsNaN(nextLeft) || QuaternionUtil::IsNaN(nextRight)) return;

    left.bone->transform.SetLocalRotation(left.previous = nextLeft);
    right.bone->transform.SetLocalRotation(right.previous = nextRight);
}

}  // namespace selvik
