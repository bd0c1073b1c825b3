#pragma once

#include <array>
#include <map>

#include "platform/room/zrk_behaviour.h"
#include "presentation/avatar/late_order.h"
#include "presentation/avatar/pose/avatar_joint_params.h"
#include "presentation/avatar/rig/avatar_settings.h"

namespace selvik {

/// Holds a performer's hands, arms, legs or body in preset poses over the relayed motion, blending into each new
/// choice. The room's "aj" parameter and the timeline's finger messages choose the presets.
class AvatarJointFixation : public ZrkBehaviour {
public:
    /// Over the relayed motion once the animators' changes are undone, and before the springs and the rest that finish
    /// the pose.
    static constexpr int LATE_ORDER = AvatarLateOrder::BEFORE_SPRINGS - 5;
    /// Blend progress per second.
    static constexpr float JOINT_CHANGE_SPEED = 6;
    /// A group without a preset.
    static constexpr int DEFAULT_JOINT_INDEX = -1;

    /// Listens to the timeline's messages on the avatar with that avatar id, when there is one yet.
    void SetupReceiveTimeLine(int targetId);
    /// `jointIndex` is into the performer's whole list of presets, whatever group it was made for; -1 frees the group.
    void ChangeJoint(int avatarCostumeId, JointParam::JointGroupType type, int jointIndex);
    /// Frees every group.
    void resetJoint(int avatarId);

    /// -1 for a free group.
    int JointIndexOf(JointParam::JointGroupType type) const;

private:
    using Group = JointParam::JointGroupType;

    void OnInstantiate() override;
    void OnLateUpdate() override;

    /// The first change or reset binds it to that costume's performer for good.
    void InitializeOnce(int costumeId);
    /// Takes the bones of the active presets where they stand now, to blend from there.
    void RebuildJoints();
    const JointParam* PresetAt(int index) const;

    /// In the order of every walk over the groups.
    std::array<std::pair<Group, int>, 5> avatarJointIndex{{{Group::RightLeg, DEFAULT_JOINT_INDEX},
                                                           {Group::LeftLeg, DEFAULT_JOINT_INDEX},
                                                           {Group::RightArm, DEFAULT_JOINT_INDEX},
                                                           {Group::LeftArm, DEFAULT_JOINT_INDEX},
                                                           {Group::Body, DEFAULT_JOINT_INDEX}}};
    std::map<HumanBone, Ref<SceneObject>> joints;
    /// Local Euler angles of each bone when the presets last changed.
    std::map<HumanBone, Vec3> startJointEuler;
    /// Shared by all groups, and 0 after every change.
    float transformTime = 0;
    bool initialized = false;
    int avatarCostumeId = 0;
    std::shared_ptr<AvatarJointParams> jointParams;
    Ref<AvatarSettings> avatarSettings;
};

/// Passes the "aj" parameter of the performer client that owns its object on to the fixation.
class AvatarJointReceiver : public ZrkBehaviour {
private:
    void OnPlayerParameterChanged(const ZrkNetworkPlayer& player, const std::vector<std::string>& changedKeys) override;

    Ref<AvatarJointFixation> jointFixation;

    SELVIK_FIELDS(AvatarJointReceiver, Component, jointFixation)
};

}  // namespace selvik
