/*
 * Spawns small props from files held in memory and checks the pose their animators give them. Some
 * tests step whole frames, others call Evaluate or Pose themselves to reach an exact time. The
 * expected positions follow from the numbers in the fixture's clips, so a change to a clip changes
 * the results of several tests.
 */
#include "platform/animation/animator.h"

#include "support/near.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

class Animators : public testing::Test {
protected:
    // Slide moves Leaf from 0 to 4 in 2 s, turning it by 360 degrees a second, and switches Lamp
    // on after 1 s. Bob loops from 10 to 20 within 1 s. Slide also names an object that the prop
    // lacks, which must not disturb the rest.
    SceneFiles files{{
        {"Slide.yaml", R"(
targets:
  - {path: Leaf, position: {x: [[0, 0], [2, 4]]}, rotation: {y: [[0, 0], [2, 720]]}}
  - {path: Lamp, active: [[0, 0, step], [1, 1, step]]}
  - {path: Missing, scale: 2})"},
        {"Bob.yaml", "{loops: true, targets: [{path: Leaf, position: {x: [[0, 10], [1, 20]]}}]}"},
        {"Door.yaml", R"(
states:
  - {name: Idle, clip: Bob, speedParameter: Speed, offsetParameter: Offset}
  - {name: Go, clip: Slide}
  - {name: Back, clip: Slide, isReversed: true}
transitions:
  - {to: Go, trigger: Open}
  - {from: Go, to: Idle, fade: 0.5})"},
        {"Prop.yaml", "{Animator: {controller: Door}, children: [{name: Leaf, position: [0, 3, 0]}, {name: Lamp}]}"},
    }};
    // The order of these members matters: the prop is spawned from the files, and the references
    // below it are taken from the prop.
    SceneObject& prop = files.Spawn("Prop");
    Animator& animator = *prop.GetComponent<Animator>();
    Transform& leaf = prop.Find("Leaf")->transform;
};

TEST_F(Animators, LoopAtTheSpeedAndOffsetOfTheirParametersUntilDisabled) {
    animator.SetFloat("Speed", 2);
    animator.SetFloat("Offset", 0.25f);
    StepFrames(45);
    // 45 frames are 0.75 s, so Bob has reached 0.25 + 2 * 0.75 = 1.75 loops. The fraction 0.75
    // gives 10 + 0.75 * 10 = 17.5, while y keeps its rest value of 3.
    EXPECT_THAT(leaf.LocalPosition(), IsNear(Vec3(17.5, 3, 0)));
    animator.SetEnabled(false);
    StepFrames(10);
    EXPECT_THAT(leaf.LocalPosition(), IsNear(Vec3(17.5, 3, 0)));
    // Disabling resets the time but leaves the pose as it was.
    EXPECT_EQ(animator.NormalizedTime(), 0);
}

TEST_F(Animators, UseATriggerOnceAndFadeOnAtTheEnd) {
    animator.SetTrigger("Open");
    // Without a time step this only takes the transition, so the clip stands at 0, where the lamp
    // is off.
    animator.Evaluate();
    EXPECT_FALSE(prop.Find("Lamp")->IsActive());
    animator.Evaluate(1.25f);
    // At 1.25 s x is 4 * 1.25 / 2 = 2.5, and the turn of 450 degrees leaves Leaf facing right.
    EXPECT_THAT(leaf.LocalPosition(), IsNear(Vec3(2.5, 3, 0)));
    EXPECT_THAT(leaf.Forward(), IsNear(RIGHT));
    EXPECT_TRUE(prop.Find("Lamp")->IsActive());
    // Brings Slide to its end at 2 s, where the transition without a trigger fires. Were Open
    // still set, the state would go back to Go.
    animator.Evaluate(0.75f);
    EXPECT_EQ(animator.StateName(), "Idle");
    animator.Evaluate(0.25f);
    // Half of the 0.5 s fade has passed: the held end of Slide, 4, and Bob's 12.5 at 0.25 s count
    // equally.
    EXPECT_NEAR(leaf.LocalPosition().x, (4 + 12.5) / 2, 1e-3);
}

TEST_F(Animators, HoldAPoseAtANormalisedTimeWithTheirOwnClip) {
    const auto shared = animator.Controller();
    const auto poseAt = [&](const char* state, float time) {
        EXPECT_TRUE(animator.Play(state, time));
        animator.Evaluate();
        animator.speed = 0;
        const float x = leaf.LocalPosition().x;
        // With the speed at 0 the pose must hold while frames go by.
        StepFrames(3);
        EXPECT_EQ(leaf.LocalPosition().x, x);
        return x;
    };
    // Back plays Slide reversed, so a quarter of the way in it stands at three quarters of the
    // clip: 4 * 0.75 = 3.
    EXPECT_NEAR(poseAt("Back", 0.25f), 3, 1e-3);
    EXPECT_FALSE(animator.Play("Nowhere"));
    animator.SetController(shared->WithClip("Slide", files.Load<AnimationClip>("Bob")));
    EXPECT_NEAR(poseAt("Go", 0.25f), 12.5, 1e-3);
    // A state without a clip writes nothing, so the position set by hand remains.
    animator.SetController(shared->WithClip("Slide", nullptr));
    leaf.SetLocalPosition(Vec3(7));
    EXPECT_EQ(poseAt("Go", 0.5f), 7);
    // WithClip must not alter the controller it is called on, since other animators may share it.
    EXPECT_EQ(shared->FindState("Go")->clip->name, "Slide");
}

TEST_F(Animators, BlendClipsWithEachOtherAndWithTheRestPose) {
    const auto slide = files.Load<AnimationClip>("Slide"), bob = files.Load<AnimationClip>("Bob");
    animator.Pose({{{slide, 99, 0.5f}, {bob, -0.5, 0.25f}}});
    // Slide is held at its end, 4, for a time of 99 s; looping Bob wraps -0.5 to 0.5 and gives 15.
    // The missing quarter of the weight goes to the rest pose, where x is 0.
    EXPECT_THAT(leaf.LocalPosition(), IsNear(Vec3(4 * 0.5 + 15 * 0.25, 3, 0)));
    // 350 and 370 degrees, whose quaternions have opposite signs to the rest pose's.
    animator.Pose({{{slide, 350.0 / 360, 0.25f}, {slide, 370.0 / 360, 0.25f}}});
    // The two turns amount to -10 and +10 degrees and cancel out. Added without aligning the
    // signs, they would work against the rest pose.
    EXPECT_THAT(leaf.Forward(), IsNear(FORWARD));
    prop.Find("Leaf")->Destroy();
    StepFrames(2);
    // Nothing is expected here but to get through a destroyed target and a time that is not a
    // number.
    animator.Pose({{{slide, NAN}}});
}

TEST_F(Animators, PoseThoseThatAClipSwitchesOnFromTheNextFrame) {
    // So many that the frame's list of animators has to make room for them while it is worked through.
    constexpr int CROWD = 64;
    std::string crowd = "{Animator: {}, children: [{name: Lamp, active: false, children: [";
    for (int i = 0; i < CROWD; ++i) crowd += "{Animator: {}, children: [{name: Leaf}]},";
    SceneFiles more({{"Crowd.yaml", crowd + "]}]}"}});
    auto& switcher = more.Spawn("Crowd");
    // One that the frame comes to after the room was made.
    Transform& later = files.Spawn("Prop").Find("Leaf")->transform;
    auto& lamp = *switcher.Find("Lamp");
    for (int i = 0; i < CROWD; ++i) lamp.Child(i).GetComponent<Animator>()->SetController(animator.Controller());
    switcher.GetComponent<Animator>()->SetController(animator.Controller());
    // Only the parent is triggered; its Slide switches Lamp on after 1 s, and the children under
    // Lamp wake with it.
    switcher.GetComponent<Animator>()->SetTrigger("Open");
    ASSERT_TRUE(StepUntil([&] { return lamp.IsActive(); }, 2));
    // Leaf rests at 0 and Bob never goes below 10, so 10 or more proves that it was posed.
    EXPECT_GE(later.LocalPosition().x, 10);
    StepFrames(1);
    for (int i = 0; i < CROWD; ++i) EXPECT_GE(lamp.Child(i).Find("Leaf")->transform.LocalPosition().x, 10) << i;
}

TEST(HumanoidClips, PoseRigsOfAnySizeAxesAndBonesAlike) {
    SceneFiles files({
        {"Reach.yaml", R"(
targets:
  - {bone: Hips, position: {y: -0.5}}
  - {bone: RightShoulder, rotation: {y: -90}}
  - {bone: RightUpperArm, rotation: {z: 45}})"},
        {"Plain.yaml", R"(
Animator: {humanoid: {Hips: A, RightShoulder: B, RightUpperArm: C}}
children: [{name: A, position: [0, 1, 0], children: [{name: B, children: [{name: C, children: [
  {name: Hand, position: [1, 0, 0]}]}]}]}])"},
        {"Odd.yaml", R"(
Animator: {humanoid: {Hips: A, RightUpperArm: C}}
children: [{name: Rig, rotation: [-90, 0, 0], scale: 2, children: [{name: A, position: [0, 0, 1], children: [
  {name: C, rotation: [0, 0, -90], children: [{name: Hand, position: [0, 1, 0]}]}]}]}])"},
    });
    // Odd has its hips twice as high, other bone axes and no shoulder bone. The hips drop to half
    // their height in both rigs, and the shoulder's turn must still reach the arm, so that the
    // hand points up and forward alike.
    for (const auto& [rig, size] : {std::pair("Plain", 1.0f), {"Odd", 2.0f}}) {
        auto& animator = *files.Spawn(rig).GetComponent<Animator>();
        animator.Pose({{{files.Load<AnimationClip>("Reach")}}});
        EXPECT_THAT(animator.Bone(HumanBone::RightUpperArm)->Child(0).transform.Position(),
                    IsNear((UP * 0.5f + Normalized(UP + FORWARD)) * size))
            << rig;
        EXPECT_EQ(animator.Bone(HumanBone::LastBone), nullptr);
    }
}

TEST(AnimationFiles, AreRefusedForWhatWouldSilentlyDoNothing) {
    // Among them are a misspelt key, an axis that a scale does not have and a position for a bone
    // other than the hips.
    for (const char* clip : {"{length: -1}", "{targets: [{path: A, postion: 1}]}", "{targets: [{scale: {w: 1}}]}",
                             "{targets: [{bone: Head, position: 1}]}", "{clip: Nowhere}"})
        EXPECT_THROW(SceneFiles({{"A.yaml", clip}}).Load<AnimationClip>("A"), AssetError) << clip;
    for (const char* controller : {"{initialState: B}", "{states: [{name: A}], transitions: [{from: A, to: B}]}"})
        EXPECT_THROW(SceneFiles({{"A.yaml", controller}}).Load<AnimatorController>("A"), AssetError) << controller;
}

}  // namespace
}  // namespace selvik
