#include "presentation/avatar/pose/avatar_joint_params.h"

namespace selvik {

std::optional<JointParam::JointGroupType> JointGroupOf(HumanBone bone) {
    using enum HumanBone;
    using Group = JointParam::JointGroupType;
    const auto isAmong = [&](auto... bones) { return ((bone == bones) || ...); };
    const auto isFrom = [&](HumanBone first, HumanBone last) { return bone >= first && bone <= last; };

    if (isAmong(Hips, Spine, Chest, Neck, Head, UpperChest)) return Group::Body;
    if (isAmong(LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes)) return Group::LeftLeg;
    if (isAmong(RightUpperLeg, RightLowerLeg, RightFoot, RightToes)) return Group::RightLeg;
    if (isAmong(LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand) || isFrom(LeftThumbProximal, LeftLittleDistal))
        return Group::LeftArm;
    if (isAmong(RightShoulder, RightUpperArm, RightLowerArm, RightHand) ||
        isFrom(RightThumbProximal, RightLittleDistal))
        return Group::RightArm;
    return {};
}

std::shared_ptr<AvatarJointParams> AvatarJointParams::Load(AssetStore& store, const std::string& path) {
    const auto data = store.ReadData(path);
    if (!data) return nullptr;
    auto asset = std::make_shared<AvatarJointParams>();
    ReadValue(*asset, *data, {store});
    for (const auto& preset : asset->jointParams)
        for (const auto& joint : preset.GetJointRotationParams())
            if (JointGroupOf(joint.humanBone) != preset.jointGroup)
                throw AssetError(fmt::format("{}: {} is not in the group of \"{}\"", path, NameOf(joint.humanBone),
                                             preset.changeJointName));
    return asset;
}

}  // namespace selvik
