/*
 * Loads an avatar's joint presets and turns each into one flat list of humanoid bones and angles.
 * After the asset is read, every preset converts the records of its own group, so whoever uses the
 * result need not know the group's record type.
 */
#include "presentation/avatar/pose/avatar_joint_params.h"

#include <functional>

namespace selvik {

// The groups' bones keep the humanoid numbers.
using Bones = JointGroupBoneList;
// `CollectRotations` casts between these enums, so their numbers must agree. The fingers are
// numbered implicitly from the thumb: `LeftThumbProximal` is 24 and the fourteenth name after it,
// `LeftLittleDistal`, is 38, so the check on the last finger notices a name added or lost between
// them.
static_assert(static_cast<int>(Bones::BodyJoint::UpperChest) == static_cast<int>(HumanBone::UpperChest));
static_assert(static_cast<int>(Bones::LeftArmJoint::LeftHand) == static_cast<int>(HumanBone::LeftHand));
static_assert(static_cast<int>(Bones::LeftArmJoint::LeftLittleDistal) == static_cast<int>(HumanBone::LeftLittleDistal));
static_assert(static_cast<int>(Bones::RightArmJoint::RightHand) == static_cast<int>(HumanBone::RightHand));
static_assert(static_cast<int>(Bones::RightArmJoint::RightLittleDistal) ==
              static_cast<int>(HumanBone::RightLittleDistal));
static_assert(static_cast<int>(Bones::LeftLegJoint::LeftToes) == static_cast<int>(HumanBone::LeftToes));
static_assert(static_cast<int>(Bones::RightLegJoint::RightToes) == static_cast<int>(HumanBone::RightToes));

void JointParam::CollectRotations() {
    // A second call replaces the list instead of doubling it.
    rotations.clear();
    // `bone` is a pointer to member, because each record type has its own name for its bone.
    const auto add = [&](const auto& records, auto bone) {
        for (const auto& record : records)
            rotations.push_back({static_cast<HumanBone>(std::invoke(bone, record)), record.changeEulers});
    };
    switch (jointGroup) {
        case JointGroupType::Body:
            return add(bodyJointParams, &BodyJointParam::bodyBone);
        case JointGroupType::LeftArm:
            return add(leftArmJointParams, &LeftArmJointParam::leftArmBone);
        case JointGroupType::LeftLeg:
            return add(leftLegJointParams, &LeftLegJointParam::leftLegBone);
        case JointGroupType::RightArm:
            return add(rightArmJointParams, &RightArmJointParam::rightArmBone);
        case JointGroupType::RightLeg:
            return add(rightLegJointParams, &RightLegJointParam::rightLegBone);
    }
}

std::shared_ptr<AvatarJointParams> AvatarJointParams::Load(AssetStore& store, const std::string& path) {
    const auto data = store.ReadData(path);
    if (!data) return nullptr;
    auto asset = std::make_shared<AvatarJointParams>();
    ReadValue(*asset, *data, {store});
    // The rotations are not among the fields read from the file, so they stay empty until this
    // runs.
    for (auto& preset : asset->jointParams) preset.CollectRotations();
    return asset;
}

}  // namespace selvik
