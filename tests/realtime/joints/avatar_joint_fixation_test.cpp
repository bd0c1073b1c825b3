/*
 * Checks that a performer's joints can be held at preset angles while relayed motion keeps
 * rewriting them. Mira builds the tables, the presets and a small rig; FixationFor binds a
 * fixation to an avatar id, and Change publishes a preset choice on the avatar. After that the
 * tests step frames and compare bone angles, since the presets are blended in over several frames.
 * The last test takes the network path instead, where a room object is instantiated for a player
 * and follows that player's parameter.
 */
#include "realtime/joints/avatar_joint_fixation.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/room/zrk_network.h"
#include "realtime/avatars/avatar_object.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/memory_room.h"
#include "support/near.h"

namespace selvik {
namespace {

using Group = JointParam::JointGroupType;
// The two ids are not interchangeable: a fixation is bound by avatar id, while messages and room
// parameters carry the costume id. Costume 5 belongs to avatar 1 in the tables below.
constexpr int AVATAR_ID = 1;
constexpr int COSTUME_ID = 5;

/// Stands for the relayed motion: it puts every bone back to rest in each frame, ahead of the fixation.
struct Motion : Component {
    void OnUpdate() override {
        // Without this reset, an angle written once would stay on the bone, and the tests could
        // not tell a held preset from a leftover one.
        for (const char* bone : {"Hips/ArmL", "Hips/ArmL/ElbowL", "Hips/ArmR", "Hips"})
            Owner().Find(bone)->transform.SetLocalRotation({});
    }
};

/// Mira's presets, by index: the body turned, the right arm raised, the left arm bent (with a hand that the rig
/// lacks), and the left elbow twisted as the fifth.
const char* const PRESETS = R"(
jointParams:
  - {jointGroup: Body, bodyJointParams: [{bodyBone: Hips, changeEulers: [0, 40, 0]}]}
  - {jointGroup: RightArm, rightArmJointParams: [{rightArmBone: RightUpperArm, changeEulers: [0, 0, 60]}]}
  - jointGroup: LeftArm
    leftArmJointParams:
      - {leftArmBone: LeftUpperArm, changeEulers: [0, 0, 80]}
      - {leftArmBone: LeftHand, changeEulers: [20, 0, 0]}
      - {leftArmBone: LeftLowerArm, changeEulers: [30, 0, 0]}
  - {jointGroup: LeftLeg}
  - {jointGroup: RightLeg}
  - {jointGroup: LeftArm, leftArmJointParams: [{leftArmBone: LeftLowerArm, changeEulers: [0, 90, 0]}]}
)";

/// Mira on stage, with her presets in the title.
SceneObject& Mira() {
    RegisterLayers();
    UseContentKeys();
    // The preset file is named after the avatar, "mira", and not after the costume's "MiraStage".
    InstallContent("Corvi", {{"Data/TSV/avatar.tsv", "id\tname\nint\tstring\n1\tmira\tミラ\tmira\n"},
                             {"Data/TSV/avatar_costume.tsv", "id\tavatarId\nint\tint\n5\t1\tステージ\tMiraStage\t0\n"},
                             {"ScriptableObjects/JointAvatar/mira.yaml", PRESETS}});
    auto& avatar = SpawnYaml(R"(
name: MiraStage
AvatarSettings:
  bones:
    - {humanBodyBones: Hips, target: Hips}
    - {humanBodyBones: LeftUpperArm, target: ArmL}
    - {humanBodyBones: LeftLowerArm, target: ElbowL}
    - {humanBodyBones: RightUpperArm, target: ArmR}
children:
  - {name: Hips, children: [{name: ArmL, children: [{name: ElbowL}]}, {name: ArmR}]}
)");
    avatar.AddComponent<Motion>();
    // This ties the object to costume 5, and the lookup needs the costume table installed above.
    avatar.AddComponent<AvatarObject>().Initialize(AvatarCostume::Find(COSTUME_ID));
    return avatar;
}

// Gives the angle in degrees between the bone's local rotation and the expected one, so 0 means a
// match whatever the axis. The bone is given as a path from the avatar's root and has to exist.
float TurnOf(SceneObject& avatar, const char* bone, Vec3 eulers) {
    return Angle(avatar.Find(bone)->transform.LocalRotation(), FromEuler(eulers));
}

// The fixation lives on an object of its own and reaches the avatar only through the id, so the
// tests spawn Mira before calling this.
AvatarJointFixation& FixationFor(int avatarId) {
    auto& fixation = SceneObject::Create("AvatarJoint").AddComponent<AvatarJointFixation>();
    fixation.SetupReceiveTimeLine(avatarId);
    return fixation;
}

// The message is published on the avatar object, so a fixation that is not bound to this avatar
// does not receive it.
void Change(SceneObject& avatar, Group group, int index) {
    AvatarJointParams::ChangeJointMessage::Instance(COSTUME_ID, group, index).PublishObject(avatar);
}

TEST(AvatarJointFixation, BlendsAPresetInOverASixthOfASecondAndHoldsItAgainstTheMotion) {
    auto& avatar = Mira();
    FixationFor(AVATAR_ID);
    StepFrames();
    Change(avatar, Group::LeftArm, 2);
    // The blend takes ten frames, a tenth per frame, so five frames bring the arm to 0.5 * 80 = 40
    // degrees.
    StepFrames(5);
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL", {0, 0, 40}), 0, 0.5) << "half way";
    StepFrames(5);
    // The motion resets the bones in each of these frames, so the preset must be applied again
    // every time. The elbow's entry follows the missing hand's in the preset, which shows that an
    // absent bone does not end the list.
    for (int frame = 0; frame < 3; ++frame, StepFrames()) {
        EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL", {0, 0, 80}), 0, 0.1);
        EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL/ElbowL", {30, 0, 0}), 0, 0.1);
        EXPECT_NEAR(TurnOf(avatar, "Hips/ArmR", {0, 0, 0}), 0, 0.1) << "another group follows the motion";
    }
}

TEST(AvatarJointFixation, TwoGroupsChosenTogetherBlendTwiceAsFast) {
    auto& avatar = Mira();
    FixationFor(AVATAR_ID);
    StepFrames();
    Change(avatar, Group::LeftArm, 2);
    Change(avatar, Group::RightArm, 1);
    // The shared blend moves on once for each active group, the right arm's first; so a twelfth of a second is the
    // left arm's whole blend, and the right arm's but for its last step.
    StepFrames(5);
    // Five frames with two groups make ten steps of a tenth. The right arm takes the odd steps and
    // ends on the ninth, 0.9 * 60 = 54 degrees; the left arm takes the even ones and ends on the
    // tenth, its full 80.
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL", {0, 0, 80}), 0, 0.1);
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmR", {0, 0, 54}), 0, 0.1);
    StepFrames();
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmR", {0, 0, 60}), 0, 0.1);
}

TEST(AvatarJointFixation, FreesAGroupOrAllOfThem) {
    auto& avatar = Mira();
    auto& fixation = FixationFor(AVATAR_ID);
    StepFrames();
    Change(avatar, Group::LeftArm, 2);
    Change(avatar, Group::Body, 0);
    // Twenty frames are more than either blend needs, so both groups are at rest in their presets
    // before one is freed.
    StepFrames(20);
    EXPECT_NEAR(TurnOf(avatar, "Hips", {0, 40, 0}), 0, 0.1);
    // Freeing a group is not blended: one frame later the arm is back with the motion. The blend
    // is shared, so the body is checked too, in case freeing the arm started it again.
    Change(avatar, Group::LeftArm, AvatarJointFixation::DEFAULT_JOINT_INDEX);
    StepFrames();
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL", {0, 0, 0}), 0, 0.1);
    EXPECT_NEAR(TurnOf(avatar, "Hips", {0, 40, 0}), 0, 0.1) << "the body stays where it was, and does not jump";

    // A reset names no group and frees all five at once, again within a single frame.
    AvatarJointParams::ResetJointMessage::Instance(COSTUME_ID).PublishObject(avatar);
    StepFrames();
    EXPECT_NEAR(TurnOf(avatar, "Hips", {0, 0, 0}), 0, 0.1);
    for (const auto group : {Group::Body, Group::LeftArm, Group::LeftLeg, Group::RightArm, Group::RightLeg})
        EXPECT_EQ(fixation.JointIndexOf(group), AvatarJointFixation::DEFAULT_JOINT_INDEX);
}

TEST(AvatarJointFixation, SkipsAGroupOrPresetThatIsNotThere) {
    auto& avatar = Mira();
    auto& fixation = FixationFor(AVATAR_ID);
    StepFrames();
    Change(avatar, Group::LeftArm, 2);
    // Each pair is a group and a preset index. Groups 5 and 255 lie outside the five that exist;
    // indices 6, 99 and -2 lie outside the six presets, which run from 0 to 5.
    const std::pair<int, int> cases[] = {{5, 1}, {255, 0}, {1, 6}, {1, 99}, {1, -2}};
    for (const auto& [group, index] : cases) {
        Change(avatar, static_cast<Group>(group), index);
        StepFrames();
    }
    // Ten more frames would complete the blend of a wrongly accepted preset, so the left arm still
    // holding preset 2 shows that none was taken.
    StepFrames(10);
    EXPECT_EQ(fixation.JointIndexOf(Group::LeftArm), 2);
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL", {0, 0, 80}), 0, 0.1);
    EXPECT_EQ(fixation.JointIndexOf(Group::RightArm), AvatarJointFixation::DEFAULT_JOINT_INDEX);
}

TEST(AvatarJointFixation, WithoutItsAvatarItHearsNoMessages) {
    auto& avatar = Mira();
    // No avatar with id 2 is in the scene, so the fixation has nothing to listen to, even though
    // Mira is there and gets the message.
    auto& fixation = FixationFor(AVATAR_ID + 1);
    Change(avatar, Group::LeftArm, 2);
    // Twelve frames outlast the ten of a blend, so a preset that had been applied would show in
    // full.
    StepFrames(12);
    EXPECT_EQ(fixation.JointIndexOf(Group::LeftArm), AvatarJointFixation::DEFAULT_JOINT_INDEX);
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL", {0, 0, 0}), 0, 0.1);
}

/// Makes the performer's joint object that the room instantiates.
class JointPool : public IZrkObjectPool {
public:
    // The arguments are ignored, because this test instantiates one kind of object only. The "."
    // makes the receiver refer to the fixation on its own object.
    SceneObject* Instantiate(InstantiateType, const std::string&, Vec3, Quat) override {
        return &SpawnYaml("{AvatarJointFixation: {}, AvatarJointReceiver: {jointFixation: .}}");
    }
    void Destroy(SceneObject& object) override { object.Destroy(); }
};

TEST(AvatarJointReceiver, FollowsTheOwnersJointParameter) {
    MemoryRoom server;
    JointPool pool;
    auto& avatar = Mira();
    StepFrames();
    // The pool has to be in place before the Instantiate message arrives, since that message is
    // what asks it for the object.
    ZrkNetworkCore::SetObjectPool(&pool);
    ASSERT_TRUE(server.Admit(1, {}, {7, 8}, MemoryRoom::Operator()));
    // The object belongs to player 7, and its data carries the avatar id that the fixation is to
    // be bound to.
    server.Send(
        wire::Instantiate{.objectId = 60, .owner = 7, .modelPath = "AvatarJoint", .data = {std::int32_t{AVATAR_ID}}});
    StepFrames();

    // The parameter "aj" holds three integers: costume id, group and preset index.
    const auto joints = [&](std::uint32_t player, RoomValue value) {
        server.Send(wire::PlayerParametersChanged{.playerId = player, .changes = {{"aj", std::move(value)}}});
        StepFrames();
    };
    // Another player's, and values of the wrong shape, change nothing.
    joints(8, std::vector<std::int32_t>{COSTUME_ID, 3, 5});
    joints(7, std::vector<std::int32_t>{COSTUME_ID, 3});
    // 259 is 256 + 3, so its low byte alone would read as group 3.
    joints(7, std::vector<std::int32_t>{COSTUME_ID, 259, 1});
    joints(7, "5,3,5");
    StepFrames(12);
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL/ElbowL", {0, 0, 0}), 0, 0.1);
    // The fifth preset was made for the left arm, and turns it from the right arm's place.
    joints(7, std::vector<std::int32_t>{COSTUME_ID, 3, 5});
    // This is the value that was ignored when player 8 sent it; only the sender differs.
    StepFrames(12);
    EXPECT_NEAR(TurnOf(avatar, "Hips/ArmL/ElbowL", {0, 90, 0}), 0, 0.1);
    // The timeline's messages reach it too.
    Change(avatar, Group::Body, 0);
    StepFrames(12);
    EXPECT_NEAR(TurnOf(avatar, "Hips", {0, 40, 0}), 0, 0.1);

    // The pool is a local of this test, so the network core must let go of its address before the
    // test returns.
    ZrkNetwork::DisconnectServer();
    ZrkNetworkCore::SetObjectPool(nullptr);
}

}  // namespace
}  // namespace selvik
