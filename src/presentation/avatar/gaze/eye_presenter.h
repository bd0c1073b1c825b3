#pragma once

#include "presentation/avatar/gaze/eye_rotator.h"
#include "presentation/avatar/late_order.h"

namespace selvik {

class EyelidPresenter;

/// Who may set the gaze point: the room, the gaze selection or a timeline, or nobody.
enum class EyeTargetType { RPC, Position, Auto };
SELVIK_ENUM(EyeTargetType, RPC, Position, Auto)

/// How far off the face's direction a point may lie before the eyes give up. With `None` they lead the head's turn.
enum class StareType { Default, Wide, Narrow, None };
SELVIK_ENUM(StareType, Default, Wide, Narrow, None)

/// Keeps the gaze point, in the world, and turns the eyes to it. It does nothing on a rig without hips, head and eyes.
class EyePresenter : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::GAZE;

    void Initialize(const AvatarSettings& avatarSettings);

    EyeTargetType TargetType() const { return targetType; }
    void SetControlType(EyeTargetType type);
    // Each works only in its own mode.
    void SetRPCTarget(Vec3 point) { SetTarget(EyeTargetType::RPC, point); }
    void SetRPCTargetNull() { SetTarget(EyeTargetType::RPC, {}); }
    void SetTransformTarget(Vec3 point) { SetTarget(EyeTargetType::Position, point); }
    /// Throws `std::out_of_range`, and changes nothing, for a number that is not a stare type.
    void ChangeStareType(StareType type);

private:
    void OnLateUpdate() override;
    void SetTarget(EyeTargetType source, std::optional<Vec3> point);
    Vec3 Direction() const;

    EyeRotationSetting rotationSettings;
    /// For eyelids that are half closed.
    EyeRotationSetting halfOpenSettings;
    EyeRotator rotator;
    Ref<EyelidPresenter> eyelidPresenter;
    EyeTargetType targetType = EyeTargetType::RPC;
    StareType stareType = StareType::Default;
    std::optional<Vec3> target;

    SELVIK_FIELDS(EyePresenter, Component, rotationSettings, halfOpenSettings)
};

/// Turns the highlights in the eyes by a part of the eyes' own turn.
class EyeHighLightRotator : public Component {
public:
    static constexpr int LATE_ORDER = AvatarLateOrder::FOLLOWERS;

    void Initialize(const AvatarSettings& avatarSettings);

private:
    void OnLateUpdate() override;

    Ref<SceneObject> leftHighLight, rightHighLight;
    Ref<SceneObject> leftEye, rightEye;
    /// The part, for each axis.
    float adusterX = 0.5f, adusterY = 0.4f, adusterZ = 0.3f;

    SELVIK_FIELDS(EyeHighLightRotator, Component, leftHighLight, rightHighLight, adusterX, adusterY, adusterZ)
};

}  // namespace selvik
