/*
 * Hangs one strand of hair from a head and compares the tip's place with its rest after moves,
 * forces, wind and a collider. Checks of a settled state step long enough for the swing to die
 * down first.
 */
#include "platform/animation/springs/spring_bone.h"

#include "platform/animation/springs/wind_volume.h"
#include "platform/base/clock.h"
#include "platform/scene/frame.h"
#include "support/near.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

class SpringBones : public testing::Test {
protected:
    // Relative to the head, so that only the swing of the hair counts and not the head's own move.
    Vec3 Tip() const { return head.Find("Hair/Tip")->transform.Position() - head.transform.Position(); }

    // The collider runs sideways just 0.02 behind the resting tip, and stays out of play until a
    // test activates Arm.
    SceneFiles files{{{"Head.yaml", R"(
SpringBoneManager: {}
children:
  - {name: Hair, SpringBone: {colliders: [Arm]}, children: [{name: Tip, position: [0, -0.3, 0]}]}
  - {name: Arm, active: false, SpringCollider: {shapes: [{center: [-1, -0.3, -0.02], end: [1, -0.3, -0.02]}]}})"}}};
    SceneObject& head = files.Spawn("Head");
    SpringBoneManager& manager = *head.GetComponent<SpringBoneManager>();
    SpringBone& hair = *manager.Bones().at(0);
    const Vec3 rest{0, -0.3, 0};
};

TEST_F(SpringBones, TrailAMoveButNotAJumpAndComeToRest) {
    StepFrames();
    head.transform.SetPosition({0.1, 0, 0});
    StepFrames();
    EXPECT_LT(Tip().x, -0.03);
    StepSeconds(3);
    EXPECT_THAT(Tip(), IsNear(rest));
    // 30 units within one frame count as a jump, so the hair goes along without swinging.
    head.transform.SetPosition({30, 0, 0});
    StepFrames();
    EXPECT_THAT(Tip(), IsNear(rest));
}

TEST_F(SpringBones, SettleUnderAForceAlikeAtAnyFrameRate) {
    for (const double frame : {1.0 / 144, 1.0 / 30, 0.3}) {
        // The force changes sides each round, so every frame rate has to swing the hair across
        // anew. It equals the pull towards rest, which settles the hair halfway, at 45 degrees.
        hair.force = (hair.force.x > 0 ? -RIGHT : RIGHT) * SpringJoint::UNIT_PULL;
        for (int i = 0; i < 400; ++i) {
            Clock::Advance(frame);
            Frame::Step();
        }
        EXPECT_THAT(Tip(), IsNear(Normalized(Normalized(hair.force) - UP) * 0.3f)) << frame;
    }
}

TEST_F(SpringBones, StayOutOfCollidersAndFollowTheWindByTheirInfluence) {
    auto& wind = SceneObject::Create("Wind").AddComponent<WindVolume>();
    StepSeconds(1);
    // The wind has no effect before its weight is set.
    EXPECT_THAT(Tip(), IsNear(rest));
    wind.weight = 1;
    wind.strength = 100;
    // Turns the wind's direction from forward to the right, hence the check on x.
    wind.GetTransform().SetRotation(AngleAxis(90, UP));
    StepSeconds(2);
    EXPECT_GT(Tip().x, 0.05);
    hair.windInfluence = 0;
    head.Find("Arm")->SetActive(true);
    StepSeconds(3);
    EXPECT_NEAR(Tip().x, 0, 1e-3);
    // At rest the tip would be 0.02 from the collider's axis; it has to be pushed out to about
    // 0.12.
    EXPECT_NEAR(distance(Tip(), Vec3(0, -0.3, -0.02)), 0.12, 0.005);
}

TEST_F(SpringBones, AreLeftAloneByADisabledManagerAndSurviveBadValues) {
    hair.force = Vec3(NAN);
    StepFrames(2);
    // A force that is not a number must not spread into the pose.
    EXPECT_THAT(Tip(), IsNear(rest));
    manager.SetEnabled(false);
    hair.GetTransform().SetLocalRotation(AngleAxis(180, FORWARD));
    StepFrames(2);
    // With the manager off, the rotation set by hand stays, so the tip points straight up.
    EXPECT_THAT(Tip(), IsNear(-rest));
}

}  // namespace
}  // namespace selvik
