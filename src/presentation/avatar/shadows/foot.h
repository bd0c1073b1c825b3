#pragma once

#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

/// The two bones between which a foot's shadow falls.
struct Foot {
    /// The left one and the right one.
    static std::array<Foot, 2> BothOf(const AvatarSettings& avatar) {
        return {Foot{avatar.GetBoneTransform(HumanBone::LeftFoot), avatar.GetBoneTransform(HumanBone::LeftToes)},
                Foot{avatar.GetBoneTransform(HumanBone::RightFoot), avatar.GetBoneTransform(HumanBone::RightToes)}};
    }

    bool HasBones() const { return ankle && toes; }
    Vec3 Middle() const { return (ankle->transform.Position() + toes->transform.Position()) / 2.0f; }

    Ref<SceneObject> ankle, toes;
};

}  // namespace selvik
