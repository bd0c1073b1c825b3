#pragma once

#include "core/broker/broker_message.h"
#include "platform/animation/human_bone.h"

namespace selvik {

/// A preset pose of one group of joints, such as a hand's sign.
struct JointParam {
    enum class JointGroupType : std::uint8_t { Body, LeftArm, LeftLeg, RightArm, RightLeg };
    BOOST_DESCRIBE_NESTED_ENUM(JointGroupType, Body, LeftArm, LeftLeg, RightArm, RightLeg)

    struct JointRotationParam {
        HumanBone humanBone = HumanBone::Hips;
        Vec3 changeEulers{0};

        SELVIK_DATA(JointRotationParam, humanBone, changeEulers)
    };
    using Rotations = std::vector<JointRotationParam>;

    /// The list of its own group. The others are not used.
    const Rotations& GetJointRotationParams() const {
        const std::array lists{&bodyJointParams, &leftArmJointParams, &leftLegJointParams, &rightArmJointParams,
                               &rightLegJointParams};
        return *lists.at(static_cast<std::size_t>(jointGroup));
    }

    JointGroupType jointGroup = JointGroupType::Body;
    std::string changeJointName;
    Rotations leftArmJointParams, rightArmJointParams, leftLegJointParams, rightLegJointParams, bodyJointParams;

    SELVIK_DATA(JointParam, jointGroup, changeJointName, leftArmJointParams, rightArmJointParams, leftLegJointParams,
                rightLegJointParams, bodyJointParams)
};

/// Nothing for the eyes and the jaw.
std::optional<JointParam::JointGroupType> JointGroupOf(HumanBone bone);

/// The settings asset with an avatar's presets. Both messages are published on the avatar's object.
struct AvatarJointParams {
    struct ChangeJointMessage : BrokerMessage<ChangeJointMessage, int, JointParam::JointGroupType, int> {
        int AvatarCostumeId() const { return param1; }
        JointParam::JointGroupType JointGroupType() const { return param2; }
        /// In `jointParams`; -1 frees the group.
        int FingerIndex() const { return param3; }
    };
    struct ResetJointMessage : BrokerMessage<ResetJointMessage, int> {
        int AvatarCostumeId() const { return param1; }
    };

    /// Throws `AssetError` for a preset that turns a bone of another group.
    static std::shared_ptr<AvatarJointParams> Load(AssetStore& store, const std::string& path);

    std::vector<JointParam> jointParams;

    SELVIK_DATA(AvatarJointParams, jointParams)
};

}  // namespace selvik
