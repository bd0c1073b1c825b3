#pragma once

#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

/// How fast and how far, in degrees, an avatar's eyes turn.
struct EyeRotationSetting {
    /// The share of the remaining turn that is made per second.
    float speed = 20;
    float horizontalInner = 5;
    float horizontalOuter = 5;
    /// Bounds the turn downward, and `verticalDown` the one upward. Existing avatars are tuned to that.
    float verticalUp = 5;
    float verticalDown = 5;
    float horizontalOuterReducer = 0.8f;
    // From each bone's own axes to those of the face.
    Quat diffLeftEyeRotation{1, 0, 0, 0};
    Quat diffRightEyeRotation{1, 0, 0, 0};
    Quat diffHeadRotation{1, 0, 0, 0};
    Quat diffHipsRotation{1, 0, 0, 0};

    SELVIK_DATA(EyeRotationSetting, speed, horizontalInner, horizontalOuter, verticalUp, verticalDown,
                horizontalOuterReducer, diffLeftEyeRotation, diffRightEyeRotation, diffHeadRotation, diffHipsRotation)
};

/// Turns both eye bones toward a direction, smoothly and within limits.
class EyeRotator {
public:
    EyeRotator() = default;
    /// The eyes are at rest now.
    explicit EyeRotator(const AvatarSettings& avatar);

    /// Nothing else may be called without them.
    bool HasBones() const { return hips && head && left.bone && right.bone; }

    Vec3 HeadPosition() const { return head->transform.Position(); }
    Vec3 BetweenEyes() const { return (left.bone->transform.Position() + right.bone->transform.Position()) / 2.0f; }
    Quat FaceRotation(const EyeRotationSetting& setting) const;
    Vec3 HipsForward(const EyeRotationSetting& setting) const;

    /// One frame's step.
    void Turn(Vec3 direction, const EyeRotationSetting& setting);

private:
    struct Eye {
        Eye() = default;
        explicit Eye(SceneObject* bone);
        Quat Next(float horizontal, float vertical, Quat correction, float fraction) const;

        Ref<SceneObject> bone;
        Quat initial{1, 0, 0, 0};
        /// After the last turn; an animation may have moved the bone since.
        Quat previous{1, 0, 0, 0};
    };

    Ref<SceneObject> hips, head;
    Eye left, right;
};

}  // namespace selvik
