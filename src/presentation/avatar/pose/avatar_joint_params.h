#pragma once

#include "core/broker/broker_message.h"
#include "platform/animation/human_bone.h"

namespace selvik {

/// The bones of each joint group, numbered as humanoid bones. A preset names its bones from its group's list, so a
/// file cannot turn a bone of another group.
struct JointGroupBoneList {
    // clang-format off
    enum class BodyJoint : std::uint8_t { Hips = 0, Spine = 7, Chest = 8, Neck = 9, Head = 10, UpperChest = 54 };
    BOOST_DESCRIBE_NESTED_ENUM(BodyJoint, Hips, Spine, Chest, Neck, Head, UpperChest)
    enum class LeftArmJoint : std::uint8_t {
        LeftShoulder = 11, LeftUpperArm = 13, LeftLowerArm = 15, LeftHand = 17,
        LeftThumbProximal = 24, LeftThumbIntermediate, LeftThumbDistal, LeftIndexProximal, LeftIndexIntermediate,
        LeftIndexDistal, LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, LeftRingProximal,
        LeftRingIntermediate, LeftRingDistal, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal
    };
    BOOST_DESCRIBE_NESTED_ENUM(LeftArmJoint, LeftShoulder, LeftUpperArm, LeftLowerArm, LeftHand,
        LeftThumbProximal, LeftThumbIntermediate, LeftThumbDistal, LeftIndexProximal, LeftIndexIntermediate,
        LeftIndexDistal, LeftMiddleProximal, LeftMiddleIntermediate, LeftMiddleDistal, LeftRingProximal,
        LeftRingIntermediate, LeftRingDistal, LeftLittleProximal, LeftLittleIntermediate, LeftLittleDistal)
    enum class RightArmJoint : std::uint8_t {
        RightShoulder = 12, RightUpperArm = 14, RightLowerArm = 16, RightHand = 18,
        RightThumbProximal = 39, RightThumbIntermediate, RightThumbDistal, RightIndexProximal, RightIndexIntermediate,
        RightIndexDistal, RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal, RightRingProximal,
        RightRingIntermediate, RightRingDistal, RightLittleProximal, RightLittleIntermediate, RightLittleDistal
    };
    BOOST_DESCRIBE_NESTED_ENUM(RightArmJoint, RightShoulder, RightUpperArm, RightLowerArm, RightHand,
        RightThumbProximal, RightThumbIntermediate, RightThumbDistal, RightIndexProximal, RightIndexIntermediate,
        RightIndexDistal, RightMiddleProximal, RightMiddleIntermediate, RightMiddleDistal, RightRingProximal,
        RightRingIntermediate, RightRingDistal, RightLittleProximal, RightLittleIntermediate, RightLittleDistal)
    enum class LeftLegJoint : std::uint8_t { LeftUpperLeg = 1, LeftLowerLeg = 3, LeftFoot = 5, LeftToes = 19 };
    BOOST_DESCRIBE_NESTED_ENUM(LeftLegJoint, LeftUpperLeg, LeftLowerLeg, LeftFoot, LeftToes)
    enum class RightLegJoint : std::uint8_t { RightUpperLeg = 2, RightLowerLeg = 4, RightFoot = 6, RightToes = 20 };
    BOOST_DESCRIBE_NESTED_ENUM(RightLegJoint, RightUpperLeg, RightLowerLeg, RightFoot, RightToes)
    // clang-format on
};

/// A preset pose of one group of joints, such as a hand's sign.
struct JointParam {
    enum class JointGroupType : std::uint8_t { Body, LeftArm, LeftLeg, RightArm, RightLeg };
    BOOST_DESCRIBE_NESTED_ENUM(JointGroupType, Body, LeftArm, LeftLeg, RightArm, RightLeg)

    /// What every group's record gives: a bone and the angles that it turns to.
    struct JointRotationParam {
        HumanBone humanBone = HumanBone::Hips;
        Vec3 changeEulers{0};
    };
    using Rotations = std::vector<JointRotationParam>;

    /// The records of the files, one type for each group.
    struct BodyJointParam {
        Vec3 changeEulers{0};
        JointGroupBoneList::BodyJoint bodyBone = JointGroupBoneList::BodyJoint::Hips;
        SELVIK_DATA(BodyJointParam, changeEulers, bodyBone)
    };
    struct LeftArmJointParam {
        Vec3 changeEulers{0};
        JointGroupBoneList::LeftArmJoint leftArmBone = JointGroupBoneList::LeftArmJoint::LeftShoulder;
        SELVIK_DATA(LeftArmJointParam, changeEulers, leftArmBone)
    };
    struct LeftLegJointParam {
        Vec3 changeEulers{0};
        JointGroupBoneList::LeftLegJoint leftLegBone = JointGroupBoneList::LeftLegJoint::LeftUpperLeg;
        SELVIK_DATA(LeftLegJointParam, changeEulers, leftLegBone)
    };
    struct RightArmJointParam {
        Vec3 changeEulers{0};
        JointGroupBoneList::RightArmJoint rightArmBone = JointGroupBoneList::RightArmJoint::RightShoulder;
        SELVIK_DATA(RightArmJointParam, changeEulers, rightArmBone)
    };
    struct RightLegJointParam {
        Vec3 changeEulers{0};
        JointGroupBoneList::RightLegJoint rightLegBone = JointGroupBoneList::RightLegJoint::RightUpperLeg;
        SELVIK_DATA(RightLegJointParam, changeEulers, rightLegBone)
    };

    /// The list of its own group, as bones; the others are not used. Made when the preset is loaded.
    const Rotations& GetJointRotationParams() const { return rotations; }
    /// Fills what `GetJointRotationParams` gives from the list of the preset's group.
    void CollectRotations();

    JointGroupType jointGroup = JointGroupType::Body;
    std::string changeJointName;
    std::vector<LeftArmJointParam> leftArmJointParams;
    std::vector<RightArmJointParam> rightArmJointParams;
    std::vector<LeftLegJointParam> leftLegJointParams;
    std::vector<RightLegJointParam> rightLegJointParams;
    std::vector<BodyJointParam> bodyJointParams;

    SELVIK_DATA(JointParam, jointGroup, changeJointName, leftArmJointParams, rightArmJointParams, leftLegJointParams,
                rightLegJointParams, bodyJointParams)

private:
    Rotations rotations;
};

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

    /// Throws `AssetError` for a bone that is not in its record's group.
    static std::shared_ptr<AvatarJointParams> Load(AssetStore& store, const std::string& path);

    std::vector<JointParam> jointParams;

    SELVIK_DATA(AvatarJointParams, jointParams)
};

}  // namespace selvik
