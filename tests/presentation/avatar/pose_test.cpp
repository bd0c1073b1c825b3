/*
 * Checks the components that pose an avatar's bones: gaze, rig lookup, rule-driven sub bones,
 * motion mixing, hems, physics pairs and joint presets. A test spawns a small avatar from YAML,
 * sets an input such as a target or a bone rotation, steps frames so that the late updates run,
 * and compares the resulting rotations or positions. Several components need Initialize before
 * they act. Tests of faulty setups also read the log, where a LogCapture has to exist before the
 * avatar is spawned.
 */
#include "platform/assets/asset_store.h"
#include "presentation/avatar/face/eyelid_presenter.h"
#include "presentation/avatar/gaze/eye_presenter.h"
#include "presentation/avatar/pose/avatar_joint_params.h"
#include "presentation/avatar/pose/mix_motion.h"
#include "presentation/avatar/pose/sub_bone_controller.h"
#include "presentation/avatar/rig/bone_followers.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/near.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;

// Brings the angle into the range around zero, so that an Euler y of 355 reads as -5 and can be
// compared with a signed limit.
float Yaw(const SceneObject* bone) { return DeltaAngle(0, ToEuler(bone->transform.LocalRotation()).y); }

TEST(AvatarGaze, TurnsEachEyeWithinItsLimits) {
    auto& avatar = SpawnSmallAvatar("EyePresenter: {}");
    auto& eyes = *avatar.GetComponent<EyePresenter>();
    eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
    using enum StareType;
    // A target at positive yaw may turn the left eye by 5 and the right by 4, and the limits swap
    // for negative yaw. Below the limit the smaller one scales the angle: 2.5 gives the right eye
    // 2.5 * 4 / 5 = 2. The stare decides how far out a target is followed at all: Default follows
    // 20 but drops 60, Narrow drops 20, and a dropped target sends the eyes back to 0.
    const struct {
        StareType stare;
        float target, left, right;
    } rows[] = {{Default, 10, 5, 4}, {Default, 2.5f, 2.5f, 2}, {Default, -20, -4, -5}, {Narrow, 20, 0, 0},
                {Default, 60, 0, 0}, {Wide, 60, 5, 4},         {None, 10, 0, 0}};
    for (const auto& row : rows) {
        eyes.ChangeStareType(row.stare);
        eyes.SetRPCTarget(AngleAxis(row.target, UP) * FORWARD);
        // A second target straight ahead competes with the first, and the rows expect the RPC
        // target to win.
        eyes.SetTransformTarget(FORWARD);
        // One avatar serves all the rows, so the eyes start from the pose of the row before and
        // need time to settle.
        StepSeconds(1);
        EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeL")), row.left, 0.05) << row.target;
        EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeR")), row.right, 0.05) << row.target;
    }
    EXPECT_THROW(eyes.ChangeStareType(static_cast<StareType>(4)), std::out_of_range);
}

TEST(AvatarGaze, AnOuterLimitOfZeroTurnsOnlyTheInnerEyeAndSaysSo) {
    const LogCapture log;
    auto& avatar = SpawnSmallAvatar("EyePresenter: {rotationSettings: {horizontalOuter: 0}}");
    auto& eyes = *avatar.GetComponent<EyePresenter>();
    eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
    EXPECT_THAT(log.Lines(), testing::Contains(HasSubstr("horizontalOuter")));
    // With an outer limit of 0 there is no scaling: 2.5 already sends the inner eye to its full 5,
    // while exactly 0 leaves both eyes at rest.
    const struct {
        float target, left, right;
    } rows[] = {{10, 5, 0}, {0, 0, 0}, {-20, 0, -5}, {2.5f, 5, 0}};
    for (const auto& row : rows) {
        eyes.SetRPCTarget(AngleAxis(row.target, UP) * FORWARD);
        StepSeconds(1);
        EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeL")), row.left, 0.05) << row.target;
        EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeR")), row.right, 0.05) << row.target;
    }
}

TEST(AvatarGaze, LeadsATurnedHeadWithoutAStareAndTakesTheHighlightsAlong) {
    auto& avatar = SpawnSmallAvatar("EyeHighLightRotator: {leftHighLight: Glint}\nEyePresenter: {}", "  - name: Glint");
    const auto& settings = *avatar.GetComponent<AvatarSettings>();
    avatar.GetComponent<EyeHighLightRotator>()->Initialize(settings);
    auto& eyes = *avatar.GetComponent<EyePresenter>();
    eyes.Initialize(settings);
    eyes.ChangeStareType(StareType::None);
    // The body's own turn of 120 must not count. The head's -2.5 relative to it leads the eyes:
    // the right takes it whole, the left gets 2.5 * 4 / 5 = 2, and the highlight follows with two
    // fifths of the left eye's turn, -0.8.
    avatar.transform.SetRotation(AngleAxis(120, UP));
    avatar.Find("Hips/Head")->transform.SetLocalRotation(AngleAxis(-2.5f, UP));
    StepSeconds(1);
    EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeL")), -2, 0.05);
    EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeR")), -2.5, 0.05);
    EXPECT_NEAR(Yaw(avatar.Find("Glint")), -0.8, 0.05);
}

TEST(AvatarGaze, HasOtherLimitsUnderHalfOpenLids) {
    auto& avatar = SpawnSmallAvatar(R"(
BlendShapeChanger: {}
EyelidPresenter: {}
BlinkSetting: {halfOpenedEyeBlendShapes: [{meshName: Face, blendShapeName: Half}]}
EyePresenter: {rotationSettings: {verticalUp: 8, verticalDown: 6}, halfOpenSettings: {verticalUp: 2, verticalDown: 1}}
)");
    auto& eyes = *avatar.GetComponent<EyePresenter>();
    eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
    // Positive pitch about RIGHT is bounded by verticalUp and negative pitch by verticalDown, so
    // 20 stops at 8 and -20 at -6. Half is listed in the BlinkSetting for Face and brings in the
    // tighter pair, 2 and 1. A pitch of 3 is within the limits and passes unchanged.
    const struct {
        const char* lids;
        float below, pitch;
    } rows[] = {{"Smile", 20, 8}, {"Smile", -20, -6}, {"Half", 20, 2}, {"Half", -20, -1}, {"Smile", 3, 3}};
    for (const auto& row : rows) {
        avatar.GetComponent<EyelidPresenter>()->SetShape(BlendShapeSetting({{"Face", row.lids}}), {}, false);
        eyes.SetRPCTarget(AngleAxis(row.below, RIGHT) * FORWARD);
        StepSeconds(1);
        // Compares the whole rotation, so a stray yaw or roll fails the row as well.
        EXPECT_LT(Angle(avatar.Find("Hips/Head/EyeL")->transform.LocalRotation(), AngleAxis(row.pitch, RIGHT)), 0.05)
            << row.lids << " " << row.below;
    }
}

TEST(AvatarRig, AHumanoidSendsTheBonesThatItHasInTheOrderOfTheirNumbers) {
    using enum HumanBone;
    // RotationTransforms is ordered by these numbers, so a shifted enum value would change which
    // place a bone takes in the list.
    for (const auto& [bone, number] : {std::pair{Spine, 7}, {LeftToes, 19}, {Jaw, 23}, {RightThumbProximal, 39}})
        EXPECT_EQ(static_cast<int>(bone), number);
    auto& avatar = SpawnSmallAvatar(
        "Animator: {humanoid: {UpperChest: Body, RightLittleDistal: Face, Head: Head, Hips: Hips, RightFoot: FootR}}");
    std::vector<std::string> names;
    for (const auto& bone : avatar.GetComponent<AvatarSettings>()->RotationTransforms()) names.push_back(bone->Name());
    // UpperChest is written first in the humanoid but comes out last, after RightLittleDistal.
    // Bones that are not mapped leave no gap or null entry.
    EXPECT_THAT(names, ElementsAre("Hips", "FootR", "Head", "Face", "Body"));
}

TEST(AvatarRig, AWeightedPointWaitsToBeStartedAndIsNotNormalised) {
    auto& avatar =
        SpawnSmallAvatar("WeightedPositionMover: {data: [{output: Point, targetA: FootL, weightA: 2, targetB: FootR}]}",
                         "  - name: Point");
    avatar.transform.SetPosition(FORWARD);
    StepFrames();
    // Before Initialize the point merely moves along with its parent, the avatar.
    EXPECT_THAT(avatar.Find("Point")->transform.Position(), IsNear(FORWARD));
    avatar.GetComponent<WeightedPositionMover>()->Initialize();
    StepFrames();
    // The weights are used as they are: z is the avatar's 1 times their sum, 2.5, where a
    // normalised mean would have stayed at 1.
    EXPECT_THAT(avatar.Find("Point")->transform.Position(), IsNear(Vec3(-0.6f, 0.7f, 2.5f)));
}

TEST(AvatarRig, ASeparateHeadCopiesTheGazeOfTheSameFrame) {
    auto& avatar = SpawnSmallAvatar("FaceBonesCopier: {leftEye: Copy, neck: Copy}\nEyePresenter: {}", "  - name: Copy");
    auto& settings = *avatar.GetComponent<AvatarSettings>();
    // The avatar has no neck, and the copier's neck entry also writes to Copy, so a missing source
    // must leave the left eye's rotation there untouched.
    EXPECT_EQ(settings.GetBoneTransform(HumanBone::Neck), nullptr);
    EXPECT_THAT(settings.PositionTransforms(), ElementsAre(avatar.Find("Hips")));
    avatar.GetComponent<FaceBonesCopier>()->Initialize(settings);
    avatar.GetComponent<EyePresenter>()->Initialize(settings);
    avatar.GetComponent<EyePresenter>()->SetRPCTarget({1, 0, 3});
    StepFrames();
    // The eye is on its way to its limit of 5 and stands at 5/3 after one frame. A copy that ran
    // before the gaze would still show the eye at rest.
    EXPECT_NEAR(Yaw(avatar.Find("Copy")), 5.0 / 3, 0.05);
}

// Rules name their bones without the prefix: the P from MotionSettings turns In and Out into PIn
// and POut, the two objects spawned here.
SceneObject& SpawnWithRules(const std::string& rules, const std::string& data = "[{}]") {
    return SpawnSmallAvatar("MotionSettings: {prefix: P}\nSubBoneController: {master: Rules, data: " + data + "}",
                            "  - name: PIn\n  - name: POut", {{"Rules.yaml", "definitions: [" + rules + "]"}});
}

TEST(SubBones, FollowTheirInputByRule) {
    // Twist takes the turn about x and multiplies it, 40 * 1.5 = 60, and ignores a pure yaw. Swing
    // and Follow drop the x part and keep the yaw of 40, which Swing's magnification of 2 does not
    // enlarge. Scale widens the chosen axis for a positive twist, but a negative one leaves it at
    // 1 instead of shrinking it.
    const struct {
        std::string rule;
        Vec3 input, output, scale;
    } rows[] = {
        {"Twist, magnification: 0.5", {40, 0, 0}, {20, 0, 0}, Vec3(1)},
        {"Twist, magnification: 1.5", {40, 0, 0}, {60, 0, 0}, Vec3(1)},
        {"Twist, magnification: 1", {0, 40, 0}, {0, 0, 0}, Vec3(1)},
        {"Swing, magnification: 2", {30, 40, 0}, {0, 40, 0}, Vec3(1)},
        {"Follow", {30, 40, 0}, {0, 40, 0}, Vec3(1)},
        {"Scale, magnification: 0.9, axis: Right", {60, 0, 0}, {0, 0, 0}, {1.3f, 1, 1}},
        {"Scale, magnification: 0.9, axis: Right", {-60, 0, 0}, {0, 0, 0}, Vec3(1)},
    };
    for (const auto& row : rows) {
        auto& avatar = SpawnWithRules("{inputs: [In], outputs: [Out], category: " + row.rule + "}");
        avatar.Find("PIn")->transform.SetLocalRotation(FromEuler(row.input));
        StepFrames();
        const auto& output = avatar.Find("POut")->transform;
        EXPECT_LT(Angle(output.LocalRotation(), FromEuler(row.output)), 0.1) << row.rule;
        EXPECT_THAT(output.LocalScale(), IsNear(row.scale)) << row.rule;
    }
    // The prefix goes behind a leading bracketed tag, not in front of it.
    EXPECT_EQ(SubBonesCreator::AddPrefix("[Extension]Arm", "P"), "[Extension]PArm");
}

TEST(SubBones, AimByWhereTheirInputsAreForAsLongAsThoseLast) {
    const LogCapture log;
    auto& avatar = SpawnSmallAvatar("SubBoneController: {master: Rules, data: [{}, {}]}", R"(
  - {name: A, position: [1, 3, 0]}
  - {name: B, position: [1, 0, 2]}
  - {name: C, position: [-1, 0, -2]}
  - {name: D, position: [1, 1, 2]}
  - {name: Aimed, position: [1, 1, 0]}
  - {name: Twisted, position: [0, 3, 0]})",
                                    {{"Rules.yaml", R"(
definitions:
  - {category: LookAt, inputs: [A, D], outputs: [Aimed]}
  - {category: LookAtTwist, inputs: [D, B, C], outputs: [Twisted]})"}});
    StepFrames();
    const auto &aimed = avatar.Find("Aimed")->transform, &twisted = avatar.Find("Twisted")->transform;
    // Seen from Aimed, A lies along +y and D along +z. The expected pose turns the local x axis
    // away from A and local up away from D.
    EXPECT_THAT(aimed.Forward(), IsNear(RIGHT));
    EXPECT_THAT(aimed.Up(), IsNear(-FORWARD));
    // Forward is the way to D with its height taken out: from (0, 3, 0) to (1, 1, 2) is (1, -2,
    // 2), which leaves (1, 0, 2).
    EXPECT_THAT(twisted.Forward(), IsNear(Normalized(Vec3(1, 0, 2))));
    EXPECT_THAT(twisted.Up(), IsNear(Normalized(Vec3(-2, 0, 1))));

    // The first rule loses an input while the second keeps its own. The second must go on
    // following D, and the loss must not be logged.
    avatar.Find("A")->Destroy();
    StepFrames();
    avatar.Find("D")->transform.SetPosition({-1, 0, 0});
    StepFrames();
    EXPECT_THAT(twisted.Forward(), IsNear(-RIGHT));
    EXPECT_THAT(log.Lines(), ElementsAre());
}

TEST(SubBones, AFaultyRuleIsInert) {
    const LogCapture log;
    SpawnWithRules("{inputs: [In], outputs: [Out], category: LookAt}, {category: Swing}");
    auto& waiting = SpawnWithRules("{inputs: [Late], outputs: [Out], category: Swing}");
    StepFrames(3);
    SceneObject::Create("PLate", &waiting);
    EXPECT_EQ(waiting.GetComponent<SubBoneController>()->SubBones().size(), 1u);
    // Three frames have run but there are three lines in all, so a complaint is not repeated per
    // frame. The first says that LookAt needs two inputs.
    EXPECT_THAT(
        log.Lines(),
        ElementsAre(EndsWith("Selvik.LiveShare.LookAtSubBoneのinputは2つである必要があります inputs: In outputs: Out"),
                    HasSubstr("rest pose"), HasSubstr("PLate")));
}

// Stands in for a spring bone: it takes the springs' place in the late order and adds its turn to
// whatever rotation it finds.
struct SpringOf40Degrees : Component {
    static constexpr int LATE_ORDER = SPRING_LATE_ORDER;
    void OnLateUpdate() override { GetTransform().SetRotation(AngleAxis(40, UP) * GetTransform().Rotation()); }
};

// Sets an absolute rotation at the default late order, as an animation would, and so discards what
// was there.
struct AnimationTo90Degrees : Component {
    void OnLateUpdate() override { GetTransform().SetRotation(AngleAxis(90, UP)); }
};

TEST(MixMotion, UndoesTheAnimationAndWeighsTheSprings) {
    auto& avatar = SpawnSmallAvatar(R"(
MixMotionController: {targets: [Hips]}
BeforeSpringBoneCache: {}
TransformRestorer: {}
BeforeAnimatorCache: {})");
    avatar.Find("Hips")->AddComponent<SpringOf40Degrees>();
    avatar.Find("Hips")->AddComponent<AnimationTo90Degrees>();
    avatar.GetComponent<MixMotionController>()->SetWeight(0.5f);
    StepFrames();
    // The 90 degrees are undone completely and the spring's 40 are weighed by 0.5, which gives 20.
    // Had the animation stayed, the yaw would be 110.
    EXPECT_NEAR(Yaw(avatar.Find("Hips")), 20, 0.05);
}

TEST(HemTuner, LiftsTheHemThatTheThighPointsAt) {
    auto& avatar = SpawnSmallAvatar(
        "HemTuner: {hips: Hips, centerHem: Middle, leftHem: Front, metaData: [{upLeg: Thigh, skirts: [Front, Back]}]}",
        R"(
  - {name: Thigh, rotation: [0, 0, 60]}
  - {name: Front, position: [-1, 0, 0]}
  - {name: Back, position: [1, 0, 0]}
  - name: Middle)");
    StepFrames(2);
    // The thigh's 60 degrees lift Front by half, 30, and leave Back on the other side alone.
    // Middle is the centre hem with just a left neighbour set, and gets half of Front's lift.
    for (const auto& [name, lift] : {std::pair{"Front", 30.0f}, {"Back", 0.0f}, {"Middle", 15.0f}})
        EXPECT_LT(Angle(avatar.Find(name)->transform.LocalRotation(), AngleAxis(lift, FORWARD)), 0.1) << name;
}

TEST(SameBoneToPhysic, MovesThePairsAndNamesWhatIsMissing) {
    const LogCapture log;
    auto& avatar = SpawnSmallAvatar("MotionSettings: {prefix: Foot}", R"(
  - name: Proxy
    SameBoneToPhysic: {boneRoot: Hips, motionSettings: Small}
    children: [{name: R, RigidBody: {}}, {name: X, RigidBody: {}}, {name: L}])");
    StepFrames(3);
    EXPECT_THAT(avatar.Find("Proxy/R")->transform.Position(), IsNear(Vec3(0.4f, 0, 0)));
    // R pairs with FootR and moves. X has a body but no FootX to follow, and L has no RigidBody.
    // Each is reported once, although three frames were stepped.
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("\"FootX\""), HasSubstr("RigidBody")));
}

TEST(AvatarJointParams, APresetTurnsOnlyItsOwnGroup) {
    AssetStore store(FilesInMemory({
        {"Good.yaml",
         "jointParams: [{jointGroup: LeftArm, bodyJointParams: [{bodyBone: Neck}, {}], "
         "leftArmJointParams: [{leftArmBone: LeftIndexDistal, changeEulers: [10, 0, 0]}]}]"},
        {"Bad.yaml", "jointParams: [{jointGroup: LeftArm, leftArmJointParams: [{leftArmBone: RightHand}]}]"},
    }));
    const auto& rotations = store.Load<AvatarJointParams>("Good")->jointParams.at(0).GetJointRotationParams();
    // The group is LeftArm, so the two body entries are ignored even though they are filled in.
    ASSERT_EQ(rotations.size(), 1u);
    EXPECT_EQ(rotations[0].humanBone, HumanBone::LeftIndexDistal);
    EXPECT_THAT(rotations[0].changeEulers, IsNear(Vec3(10, 0, 0)));
    // A bone of the right arm in a left arm list fails at load, before a preset could turn the
    // wrong joint.
    EXPECT_THROW(store.Load<AvatarJointParams>("Bad"), AssetError);
}

}  // namespace

}  // namespace selvik
