#include "platform/assets/asset_store.h"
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

float Yaw(const SceneObject* bone) { return DeltaAngle(0, ToEuler(bone->transform.LocalRotation()).y); }

TEST(AvatarGaze, TurnsEachEyeWithinItsLimits) {
    auto& avatar = SpawnSmallAvatar("EyePresenter: {}");
    auto& eyes = *avatar.GetComponent<EyePresenter>();
    eyes.Initialize(*avatar.GetComponent<AvatarSettings>());
    using enum StareType;
    const struct {
        StareType stare;
        float target, left, right;
    } rows[] = {{Default, 10, 5, 4}, {Default, 2.5f, 2.5f, 2}, {Default, -20, -4, -5}, {Narrow, 20, 0, 0},
                {Default, 60, 0, 0}, {Wide, 60, 5, 4},         {None, 10, 0, 0}};
    for (const auto& row : rows) {
        eyes.ChangeStareType(row.stare);
        eyes.SetRPCTarget(AngleAxis(row.target, UP) * FORWARD);
        eyes.SetTransformTarget(FORWARD);
        StepSeconds(1);
        EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeL")), row.left, 0.05) << row.target;
        EXPECT_NEAR(Yaw(avatar.Find("Hips/Head/EyeR")), row.right, 0.05) << row.target;
    }
    EXPECT_THROW(eyes.ChangeStareType(static_cast<StareType>(4)), std::out_of_range);
}

TEST(AvatarRig, ASeparateHeadCopiesTheGazeOfTheSameFrame) {
    auto& avatar = SpawnSmallAvatar("FaceBonesCopier: {leftEye: Copy, neck: Copy}\nEyePresenter: {}", "  - name: Copy");
    auto& settings = *avatar.GetComponent<AvatarSettings>();
    EXPECT_EQ(settings.GetBoneTransform(HumanBone::Neck), nullptr);
    EXPECT_THAT(settings.PositionTransforms(), ElementsAre(avatar.Find("Hips")));
    avatar.GetComponent<FaceBonesCopier>()->Initialize(settings);
    avatar.GetComponent<EyePresenter>()->Initialize(settings);
    avatar.GetComponent<EyePresenter>()->SetRPCTarget({1, 0, 3});
    StepFrames();
    EXPECT_NEAR(Yaw(avatar.Find("Copy")), 5.0 / 3, 0.05);
}

SceneObject& SpawnWithRules(const std::string& rules, const std::string& data = "[{}]") {
    return SpawnSmallAvatar("MotionSettings: {prefix: P}\nSubBoneController: {master: Rules, data: " + data + "}",
                            "  - name: PIn\n  - name: POut", {{"Rules.yaml", "definitions: [" + rules + "]"}});
}

TEST(SubBones, FollowTheirInputByRule) {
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
    EXPECT_EQ(SubBonesCreator::AddPrefix("[Extension]Arm", "P"), "[Extension]PArm");
}

TEST(SubBones, AFaultyRuleIsInert) {
    const LogCapture log;
    SpawnWithRules("{inputs: [In], outputs: [Out], category: LookAt}, {category: Swing}");
    auto& waiting = SpawnWithRules("{inputs: [Late], outputs: [Out], category: Swing}");
    StepFrames(3);
    SceneObject::Create("PLate", &waiting);
    EXPECT_EQ(waiting.GetComponent<SubBoneController>()->SubBones().size(), 1u);
    EXPECT_THAT(
        log.Lines(),
        ElementsAre(EndsWith("Selvik.LiveShare.LookAtSubBoneのinputは2つである必要があります inputs: In outputs: Out"),
                    HasSubstr("rest pose"), HasSubstr("PLate")));
}

struct SpringOf40Degrees : Component {
    static constexpr int LATE_ORDER = SPRING_LATE_ORDER;
    void OnLateUpdate() override { GetTransform().SetRotation(AngleAxis(40, UP) * GetTransform().Rotation()); }
};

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
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("\"FootX\""), HasSubstr("RigidBody")));
}

TEST(AvatarJointParams, APresetTurnsOnlyItsOwnGroup) {
    AssetStore store(FilesInMemory({
        {"Good.yaml",
         "jointParams: [{jointGroup: LeftArm, bodyJointParams: [{}, {}], "
         "leftArmJointParams: [{humanBone: LeftIndexDistal}]}]"},
        {"Bad.yaml", "jointParams: [{jointGroup: LeftArm, leftArmJointParams: [{humanBone: RightHand}]}]"},
    }));
    EXPECT_EQ(store.Load<AvatarJointParams>("Good")->jointParams.at(0).GetJointRotationParams().size(), 1u);
    EXPECT_THROW(store.Load<AvatarJointParams>("Bad"), AssetError);
}

}  // namespace

}  // namespace selvik
