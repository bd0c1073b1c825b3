/*
 * Answers which scene object stands for a bone, from the animator if the rig is humanoid and
 * otherwise from the listed bones. The position and rotation lists are built on first use and then
 * kept.
 */
#include "presentation/avatar/rig/avatar_settings.h"

#include <algorithm>

#include "presentation/avatar/find_if_unset.h"

namespace selvik {

void AvatarSettings::OnCreate() { FindIfUnset(*this, animator); }

SceneObject* AvatarSettings::GetBoneTransform(HumanBone bone) const {
    if (IsHumanoid()) return animator->Bone(bone);
    // With duplicates the first entry wins.
    const auto found = std::ranges::find(bones, bone, &Bone::humanBodyBones);
    return found == bones.end() ? nullptr : found->target.Get();
}

const BoneList& AvatarSettings::PositionTransforms() {
    if (positionTransforms.empty()) positionTransforms.emplace_back(GetBoneTransform(HumanBone::Hips));
    return positionTransforms;
}

const BoneList& AvatarSettings::RotationTransforms() {
    if (rotationTransforms) return *rotationTransforms;
    auto& list = rotationTransforms.emplace();
    if (IsHumanoid()) {
        for (int number = 0; number < HUMAN_BONE_COUNT; ++number)
            if (auto* bone = GetBoneTransform(static_cast<HumanBone>(number))) list.emplace_back(bone);
    } else {
        // Entries without a target stay in as null, so each index matches that in `bones`.
        for (const auto& bone : bones) list.push_back(bone.target);
    }
    return list;
}

}  // namespace selvik
