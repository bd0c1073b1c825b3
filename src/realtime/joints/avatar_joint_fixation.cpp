/*
 * Turns preset choices into bone rotations written late in each frame. A choice comes from a
 * timeline message or, through AvatarJointReceiver, from the owning player's room parameter, and
 * both end in ChangeJoint. That records the preset for one group, restarts the shared blend and
 * has RebuildJoints note where the bones stand. OnLateUpdate then turns those bones from there
 * towards the preset and goes on holding them. The first change or reset must come before anything
 * is written, since it finds the presets and the rig.
 */
#include "realtime/joints/avatar_joint_fixation.h"

#include <algorithm>

#include "platform/base/clock.h"
#include "platform/scene/search.h"
#include "realtime/avatars/avatar_object.h"
#include "realtime/joints/avatar_joint_params_dao.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"

namespace selvik {
namespace {

// Relies on RightLeg having the highest number of the groups.
bool IsGroup(JointParam::JointGroupType type) {
    return static_cast<int>(type) <= static_cast<int>(JointParam::JointGroupType::RightLeg);
}

/// The first in the scene whose costume passes `matches`.
template <class Matches>
AvatarObject* FindAvatarObject(Matches matches) {
    for (AvatarObject* avatar : FindComponents<AvatarObject>())
        if (const auto& costume = avatar->AvatarCostume(); costume && matches(*costume)) return avatar;
    return nullptr;
}

}  // namespace

void AvatarJointFixation::OnInstantiate() {
    const ZrkIdentity* identity = Identity();
    if (!identity) return;
    const auto& data = identity->InstantiationData();
    // The first instantiation value is the avatar id. With no data, or a first value of another
    // type, the timeline is not listened to, but room parameters still work.
    if (const auto* avatarId = data.empty() ? nullptr : data.front().Get<std::int32_t>())
        SetupReceiveTimeLine(*avatarId);
}

void AvatarJointFixation::SetupReceiveTimeLine(int targetId) {
    // Matched by avatar id here, whatever the costume, whereas InitializeOnce looks for one exact
    // costume.
    AvatarObject* avatar = FindAvatarObject([&](const AvatarCostume& costume) { return costume.avatarId == targetId; });
    if (!avatar) return;
    Ref<SceneObject> object = avatar->Owner();
    // Both go with the avatar's object.
    AvatarJointParams::ChangeJointMessage::ReceiveObject(object, [this](const AvatarJointParams::ChangeJointMessage&
                                                                            message) {
        ChangeJoint(message.AvatarCostumeId(), message.JointGroupType(), message.FingerIndex());
    }).AddTo(*this);
    AvatarJointParams::ResetJointMessage::ReceiveObject(
        object, [this](const AvatarJointParams::ResetJointMessage& message) { resetJoint(message.AvatarCostumeId()); })
        .AddTo(*this);
}

void AvatarJointFixation::InitializeOnce(int costumeId) {
    if (initialized) return;
    // Set ahead of the lookups, so they run once even when they find nothing; later calls with
    // another costume id do not rebind.
    initialized = true;
    avatarCostumeId = costumeId;
    jointParams = AvatarJointParamsDao::GetAvatarJointParams(AvatarCostume::Find(costumeId).get());
    AvatarObject* avatar = FindAvatarObject([&](const AvatarCostume& costume) { return costume.id == costumeId; });
    avatarSettings = avatar ? avatar->Owner().GetComponent<AvatarSettings>() : nullptr;
}

const JointParam* AvatarJointFixation::PresetAt(int index) const {
    // DEFAULT_JOINT_INDEX is negative and so gives null too, which is how the walks below pass
    // over free groups.
    if (!jointParams || index < 0 || index >= static_cast<int>(jointParams->jointParams.size())) return nullptr;
    return &jointParams->jointParams[index];
}

void AvatarJointFixation::ChangeJoint(int costumeId, JointParam::JointGroupType type, int jointIndex) {
    // A performer client or a timeline of another version may name a group or preset that is not there.
    if (!IsGroup(type)) return;
    // Has to precede the index check, because PresetAt knows no presets until they are loaded
    // here.
    InitializeOnce(costumeId);
    if (jointIndex != DEFAULT_JOINT_INDEX && !PresetAt(jointIndex)) return;
    // The result is used without an end test, so every group that IsGroup lets through needs an
    // entry in avatarJointIndex.
    std::ranges::find(avatarJointIndex, type, &std::pair<Group, int>::first)->second = jointIndex;
    // The blend restarts for all active groups, not just the changed one; RebuildJoints takes new
    // start angles for all of them to match.
    transformTime = 0;
    RebuildJoints();
}

void AvatarJointFixation::resetJoint(int avatarId) {
    InitializeOnce(avatarId);
    for (auto& [group, index] : avatarJointIndex) index = DEFAULT_JOINT_INDEX;
    transformTime = 0;
    RebuildJoints();
}

int AvatarJointFixation::JointIndexOf(JointParam::JointGroupType type) const {
    const auto found = std::ranges::find(avatarJointIndex, type, &std::pair<Group, int>::first);
    return found == avatarJointIndex.end() ? DEFAULT_JOINT_INDEX : found->second;
}

void AvatarJointFixation::RebuildJoints() {
    // Bones of a freed group drop out here and are no longer written. Old entries may stay in
    // startJointEuler, since it is read only for bones in `joints`, whose angles are set anew
    // below.
    joints.clear();
    const AvatarSettings* settings = avatarSettings.Get();
    if (!settings) return;
    for (const auto& [group, index] : avatarJointIndex) {
        const JointParam* preset = PresetAt(index);
        if (!preset) continue;
        for (const auto& rotation : preset->GetJointRotationParams()) {
            SceneObject* bone = settings->GetBoneTransform(rotation.humanBone);
            if (!bone) continue;
            joints[rotation.humanBone] = bone;
            startJointEuler[rotation.humanBone] = ToEuler(bone->transform.LocalRotation());
        }
    }
}

void AvatarJointFixation::OnLateUpdate() {
    if (!initialized) return;
    for (const auto& [group, index] : avatarJointIndex) {
        const JointParam* preset = PresetAt(index);
        if (!preset) continue;
        // Once for each active group, so that two groups blend in half the time.
        if (transformTime < 1) transformTime += Clock::Delta() * JOINT_CHANGE_SPEED;
        // The last step may carry the time past 1, hence the clamp. At 60 frames a second a step
        // is 6 / 60 = 0.1, so one group takes about ten frames; with two, the first in the walk
        // sees 0.1 and the second 0.2 in the first frame.
        const float progress = std::min(transformTime, 1.f);
        for (const auto& rotation : preset->GetJointRotationParams()) {
            const auto bone = joints.find(rotation.humanBone);
            if (bone == joints.end() || !bone->second) continue;
            // Written in every frame, even after the blend has ended, because the pose must keep
            // overriding the relayed motion. When two groups name the same bone, the later one in
            // the walk wins.
            bone->second->transform.SetLocalRotation(
                Slerp(FromEuler(startJointEuler[rotation.humanBone]), FromEuler(rotation.changeEulers), progress));
        }
    }
}

void AvatarJointReceiver::OnPlayerParameterChanged(const ZrkNetworkPlayer& player,
                                                   const std::vector<std::string>& changedKeys) {
    const ZrkIdentity* identity = Identity();
    // Another player's parameters say nothing about this performer.
    if (!identity || player.Id != identity->Owner() || !jointFixation) return;
    const std::string_view key = CommonConstants::PLAYER_CUSTOM_PROPERTY_AVATAR_JOINT;
    // Without this test, a change to some other parameter would apply the old choice again and
    // restart the blend.
    if (std::ranges::find(changedKeys, key) == changedKeys.end()) return;
    // The values are costume id, group and preset index, and further ones are ignored. {30, 0, -1}
    // frees group 0 of costume 30. The index is left to ChangeJoint, which knows the list's
    // length.
    const auto values = DraventPlayerExtension::GetCustomParameterValue<std::vector<std::int32_t>>(player, key);
    // A value of another shape, or a group that is not one, is dropped.
    if (values.size() < 3 || values[1] < 0 || values[1] > static_cast<int>(JointParam::JointGroupType::RightLeg))
        return;
    jointFixation->ChangeJoint(values[0], static_cast<JointParam::JointGroupType>(values[1]), values[2]);
}

}  // namespace selvik
