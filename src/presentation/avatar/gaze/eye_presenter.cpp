/*
 * Chooses where the eyes look and has the rotator turn them in each late update. A point is kept
 * only if its source is in control, and `Direction` then decides between that point and looking
 * straight ahead. Until `Initialize` has found the bones, no eye turns. The highlights take their
 * turn from the eye bones' local rotations.
 */
#include "presentation/avatar/gaze/eye_presenter.h"

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "presentation/avatar/face/eyelid_presenter.h"

namespace selvik {
namespace {

/// In degrees, by `StareType`.
constexpr std::array<float, 4> THRESHOLDS{45, 70, 15, 0};

}  // namespace

void EyePresenter::Initialize(const AvatarSettings& avatarSettings) {
    rotator = EyeRotator(avatarSettings);
    // An avatar whose outer eye never turns looks cross-eyed at anything off centre: the author should know.
    for (const auto* setting : {&rotationSettings, &halfOpenSettings})
        if (setting->horizontalOuter <= 0)
            LiveDebug::LogError(
                fmt::format("{}: horizontalOuter is {}, so its eyes turn inward in full for any target "
                            "off centre and outward not at all",
                            Owner().Name(), setting->horizontalOuter));
    eyelidPresenter = Owner().GetComponentInChildren<EyelidPresenter>();
}

void EyePresenter::SetControlType(EyeTargetType type) {
    targetType = type;
    // Between the other two modes the old point stays in use until the new source sets its own.
    if (type == EyeTargetType::Auto) target.reset();
}

void EyePresenter::SetTarget(EyeTargetType source, std::optional<Vec3> point) {
    if (targetType == source) target = point;
}

void EyePresenter::ChangeStareType(StareType type) {
    // The type indexes `THRESHOLDS`, so a number outside the enum must not be stored.
    if (type < StareType::Default || type > StareType::None)
        throw std::out_of_range("There is no stare type " + std::to_string(static_cast<int>(type)));
    stareType = type;
}

void EyePresenter::OnLateUpdate() {
    if (!rotator.HasBones()) return;
    const bool isHalfOpen = eyelidPresenter && eyelidPresenter->IsHalfOpenEye();
    rotator.Turn(Direction(), isHalfOpen ? halfOpenSettings : rotationSettings);
}

Vec3 EyePresenter::Direction() const {
    const Vec3 forward = rotator.FaceRotation(rotationSettings) * FORWARD;
    // Adds the head's turn from the hips once more: a head turned 20 degrees aims the eyes 20
    // degrees beyond the face, before `Turn` limits them.
    if (stareType == StareType::None) return FromToRotation(rotator.HipsForward(rotationSettings), forward) * forward;
    // The angle is measured from the head, the final direction from between the eyes. A point 50
    // degrees off is ignored by `Default` and taken by `Wide`.
    if (!target || Angle(forward, *target - rotator.HeadPosition()) > THRESHOLDS[static_cast<int>(stareType)])
        return forward;
    return Normalized(*target - rotator.BetweenEyes());
}

void EyeHighLightRotator::Initialize(const AvatarSettings& avatarSettings) {
    leftEye = avatarSettings.GetBoneTransform(HumanBone::LeftEye);
    rightEye = avatarSettings.GetBoneTransform(HumanBone::RightEye);
}

void EyeHighLightRotator::OnLateUpdate() {
    const auto follow = [&](const Ref<SceneObject>& highLight, const Ref<SceneObject>& eye) {
        if (!highLight || !eye) return;
        const Vec3 angles = ToEuler(eye->transform.LocalRotation());
        // Angles must be signed before they are scaled: 350 degrees counts as -10, and a part of
        // 0.5 makes it -5, not 175.
        const Vec3 turn{DeltaAngle(0, angles.x), DeltaAngle(0, angles.y), DeltaAngle(0, angles.z)};
        highLight->transform.SetLocalRotation(FromEuler(turn * Vec3(adusterX, adusterY, adusterZ)));
    };
    follow(leftHighLight, leftEye);
    follow(rightHighLight, rightEye);
}

}  // namespace selvik
