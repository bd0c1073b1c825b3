/*
 * Plays short timelines against a small avatar and checks what the avatar tracks do inside their
 * clips, in the gaps and when the director stops. A test spawns the avatar first, then a stage
 * whose director plays tracks written as text, and jumps from time to time. The tracks name a
 * costume id, which the installed tables lead to a file name and so to the spawned copy. The last
 * test takes away the avatar or its parts and expects the scene to stay as it was.
 */
#include "timeline/tracks/avatar/avatar_tracks.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/animation/animator.h"
#include "platform/animation/springs/spring_joint.h"
#include "platform/render/renderers/renderer.h"
#include "platform/timeline/director.h"
#include "presentation/avatar/pose/avatar_joint_params.h"
#include "presentation/avatar/pose/mix_motion.h"
#include "presentation/avatar/rig/avatar_settings.h"
#include "presentation/avatar/shadows/avatar_status_presenter.h"
#include "realtime/receivers/avatar_status_receiver.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/small_avatar.h"
#include "timeline/binding/timeline_binding.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

const char* const AVATARS = "id\tname\nint\ttext\n1\tAkari\n";
// The small avatar's copies are named "Small(Clone)"; costume 2 has no avatar in the venue.
const char* const COSTUMES =
    "id\tavatarId\tlabel\tfileName\tseparateHead\nint\tint\ttext\ttext\tbool\n"
    "1\t1\tstage\tSmall\t0\n2\t1\tlounge\tNobody\t0\n";

/// Everything the tracks drive, on the avatar's root.
const char* const PARTS = R"(
AvatarStatusPresenter: {useRealtimeShadow: true}
MotionSettings: {}
MixMotionController: {targets: [Hips]}
BeforeSpringBoneCache: {}
TransformRestorer: {}
BeforeAnimatorCache: {}
Animator: {humanoid: {Hips: Hips, Head: Head}})";

// A track can reach Spot and Prop by object name, as BIND_Spot, or through the director's
// references, as the exposed name spot. Prop starts at 9 on each axis, where no clip here puts it,
// so an untouched Prop is easy to tell.
const char* const STAGE = R"(
Director: {timeline: Show, references: {spot: Spot, prop: Prop}}
children:
  - {name: Spot, position: [0, 0, 5], rotation: [0, 90, 0]}
  - {name: Prop, position: [9, 9, 9]}
)";

class AvatarTracks : public testing::Test {
protected:
    static bool Begin() {
        RegisterLayers();
        InstallContent("Corvi", {{"Data/TSV/avatar.tsv", AVATARS}, {"Data/TSV/avatar_costume.tsv", COSTUMES}});
        StepFrames();
        return true;
    }

    // An empty string gives the bare rig without the driven parts. Standing at x 2 rather than at
    // the origin lets a test tell a restored or followed position from a default one.
    static SceneObject& Avatar(const std::string& components = PARTS) {
        auto& avatar = SpawnSmallAvatar(components);
        avatar.SetTag("Avatar");
        avatar.transform.SetPosition({2, 0, 0});
        return avatar;
    }

    /// A stage whose director plays `tracks`.
    Director& Stage(const std::string& tracks) {
        // Another call replaces the earlier files, and the new set is built before the old one is
        // destroyed. Nod moves the head's local x from 0 to 4 in four seconds, so x equals the
        // time.
        files = std::make_unique<SceneFiles>(std::map<std::string, std::string>{
            {"Show.yaml", "tracks:\n" + tracks},
            {"Stage.yaml", STAGE},
            {"Nod.yaml", "targets: [{path: Hips/Head, position: {x: [[0, 0], [4, 4]]}}]"}});
        stage = &files->Spawn("Stage");
        return *stage->GetComponent<Director>();
    }

    static void Show(Director& director, double time) {
        director.SetTime(time);
        director.Evaluate();
    }

    // Declared first because members are initialised in order, so layers and content are in place
    // before a test body spawns its avatar.
    bool begun = Begin();
    std::unique_ptr<SceneFiles> files;
    SceneObject* stage = nullptr;
};

bool FaceShown(SceneObject& avatar) { return avatar.Find("Face")->GetComponent<Renderer>()->IsEnabled(); }
Renderer& FaceRenderer(SceneObject& avatar) { return *avatar.Find("Face")->GetComponent<Renderer>(); }

TEST_F(AvatarTracks, ActivationWritesOnlyTheChangesAndHoldsOffTheRoomWhileItPlays) {
    auto& avatar = Avatar();
    auto& receiver = avatar.AddComponent<AvatarStatusReceiver>();
    StepFrames(AvatarStatusReceiver::STARTING_FRAMES + 2);
    auto& director = Stage(R"(
  - {kind: AvatarActivationTrack, name: Show, avatarCostumeId: 1, clips: [{start: 0, duration: 2}, {start: 4, duration: 2}]}
  - {kind: ShadowActivationTrack, name: Shade, avatarCostumeId: 1, clips: [{start: 0, duration: 2}, {start: 4, duration: 2}]})");
    director.Play();
    auto& face = FaceRenderer(avatar);
    // Before each time, someone else flips the face; the track overrides that only where its answer changes, and
    // always on its first frame.
    const struct {
        // The clips cover 0 to 2 and 4 to 6. At 0.5 the first frame writes true over the false; at
        // 1.5 the answer is still true, so nothing is written and the false stays. At 3 the answer
        // turns to false and is written, and at 3.5 the outsider's true survives. The second clip
        // repeats this at 4.5, 5 and 7.
        double time;
        bool flippedTo;
        bool shown;
    } rows[] = {{0.5, false, true}, {1.5, false, false}, {3, true, false}, {3.5, true, true},
                {4.5, false, true}, {5, false, false},   {7, true, false}};
    for (const auto& row : rows) {
        face.SetEnabled(row.flippedTo);
        Show(director, row.time);
        EXPECT_EQ(face.IsEnabled(), row.shown) << row.time;
    }
    Show(director, 1);
    EXPECT_TRUE(face.castsShadows);
    Show(director, 3);
    EXPECT_FALSE(face.castsShadows);

    // The room's word waits while the graph runs, and counts again once it stops.
    Show(director, 1);
    receiver.SetVisible(false);
    EXPECT_TRUE(FaceShown(avatar));
    director.Stop();
    EXPECT_TRUE(avatar.GetComponent<AvatarStatusPresenter>()->EnableRPC());
    receiver.SetVisible(false);
    EXPECT_FALSE(FaceShown(avatar));
}

TEST_F(AvatarTracks, RootMovePlacesTheAvatarByTheLastClipAndPutsHerBack) {
    auto& avatar = Avatar();
    avatar.transform.SetRotation(AngleAxis(30, UP));
    // The field has no exposed name here, so the reference depends on the binding pass below,
    // which runs once the stage with Spot has been spawned.
    auto& director = Stage(R"(
  - kind: AvatarRootMoveTrack
    avatarCostumeId: 1
    timelineBindableField: {objectName: BIND_Spot}
    clips:
      - {start: 0, duration: 2, localPosition: [1, 0, 0]}
      - {start: 1, duration: 2, localPosition: [0, 1, 0], localRotation: [0, 90, 0]})");
    // The venue's binding pass finds the reference object by its name.
    TimelineBinding::LoadCache();
    TimelineBinding::SetupBindPlayable(&director);
    TimelineBinding::ClearCache();
    // Spot stands at z 5, turned 90 degrees to the right, so its right is the world's back.
    const struct {
        // At 0.5 the offset of 1 to the right takes z from 5 to 4. At 1.5 both clips are active
        // and the later one wins, with Spot's yaw of 90 plus the clip's 90 giving 180. At 4 no
        // clip is active and her own place returns. The last row goes back into a clip, so the
        // stop below finds her still moved.
        double time;
        Vec3 position;
        float yaw;
    } rows[] = {{0.5, {0, 0, 4}, 90}, {1.5, {0, 1, 5}, 180}, {4, {2, 0, 0}, 30}, {2.5, {0, 1, 5}, 180}};
    for (const auto& row : rows) {
        Show(director, row.time);
        EXPECT_THAT(avatar.transform.Position(), IsNear(row.position)) << row.time;
        EXPECT_NEAR(ToEuler(avatar.transform.Rotation()).y, row.yaw, 0.05) << row.time;
    }
    director.Stop();
    EXPECT_THAT(avatar.transform.Position(), IsNear(Vec3(2, 0, 0)));
    EXPECT_NEAR(ToEuler(avatar.transform.Rotation()).y, 30, 0.05);
}

TEST_F(AvatarTracks, FollowerTakesTheBonesPoseAndStaysBetweenClips) {
    auto& avatar = Avatar();
    // The exposed name prop resolves through the director's references, so no binding pass is
    // needed.
    auto& director = Stage(R"(
  - kind: FollowAvatarTrack
    avatarCostumeId: 1
    timelineBindableField: {objectName: BIND_Prop, exposedName: prop}
    clips: [{start: 0, duration: 2, targetBone: Head, localPosition: [0, 0, 1], localRotation: [0, 45, 0]}])");
    avatar.Find("Hips/Head")->transform.SetLocalPosition({0, 1.5f, 0});
    auto& prop = *stage->Find("Prop");
    // The head is at (2, 1.5, 0), the avatar's x plus the height just set. The clip adds 1 along
    // the bone's forward axis, and its 45 degrees are the whole yaw because the bone isn't turned.
    Show(director, 1);
    EXPECT_THAT(prop.transform.Position(), IsNear(Vec3(2, 1.5f, 1)));
    EXPECT_NEAR(ToEuler(prop.transform.Rotation()).y, 45, 0.05);
    // A track that still followed after its clip would carry Prop to x 5, and one that restored it
    // at the stop would return it to (9, 9, 9).
    avatar.transform.SetPosition({5, 0, 0});
    Show(director, 3);
    director.Stop();
    EXPECT_THAT(prop.transform.Position(), IsNear(Vec3(2, 1.5f, 1)));
}

TEST_F(AvatarTracks, FingerPresetIsSentOnceAcrossAGapAndReleasedAtTheStop) {
    auto& avatar = Avatar();
    std::vector<std::string> heard;
    AvatarJointParams::ChangeJointMessage::ReceiveObject(avatar, [&](const AvatarJointParams::ChangeJointMessage& m) {
        heard.push_back(m.ToString());
    }).AddTo(avatar);
    AvatarJointParams::ResetJointMessage::ReceiveObject(avatar, [&](const AvatarJointParams::ResetJointMessage& m) {
        heard.push_back(m.ToString());
    }).AddTo(avatar);
    auto& director = Stage(R"(
  - kind: AvatarFingerTrack
    avatarCostumeId: 1
    clips:
      - {start: 0, duration: 1, avatarFingerData: {JointGroupType: LeftArm, FingerIndex: 2}}
      - {start: 2, duration: 1, avatarFingerData: {JointGroupType: RightArm, FingerIndex: 0}})");
    director.Play();
    // Seven evaluations give two changes: 0.5 sends the left preset and 2.5 the right one. The gap
    // at 1.5 releases nothing, so 0.7 and 0.9 find the same preset already sent. The single reset
    // comes from the stop.
    for (const double time : {0.5, 1.5, 0.7, 0.9, 1.5, 2.5, 2.7}) Show(director, time);
    director.Stop();
    EXPECT_THAT(heard,
                ElementsAre("[ChangeJointMessage: param1=1, param2=1, param3=2]",
                            "[ChangeJointMessage: param1=1, param2=3, param3=0]", "[ResetJointMessage: param1=1]"));
}

// Adds 40 degrees to whatever rotation the bone has at that moment. It needs the springs' late
// order, because the animation below sets an absolute rotation and would wipe the turn out if it
// ran afterwards.
struct SpringOf40Degrees : Component {
    static constexpr int LATE_ORDER = SPRING_LATE_ORDER;
    void OnLateUpdate() override { GetTransform().SetRotation(AngleAxis(40, UP) * GetTransform().Rotation()); }
};

struct AnimationTo90Degrees : Component {
    void OnLateUpdate() override { GetTransform().SetRotation(AngleAxis(90, UP)); }
};

TEST_F(AvatarTracks, MixMotionFollowsTheCurveOverTheClipAndKeepsTheLastWeight) {
    auto& avatar = Avatar();
    auto& hips = *avatar.Find("Hips");
    // The spring is added first although it has to act second, so the late order decides and not
    // the order of adding.
    hips.AddComponent<SpringOf40Degrees>();
    hips.AddComponent<AnimationTo90Degrees>();
    auto& director = Stage(R"(
  - {kind: MixMotionTrack, avatarCostumeId: 1, clips: [{start: 10, duration: 10, weight: [[0, 0], [1, 1]]}]})");
    // Each frame the mix undoes the animation and keeps the weight's share of the spring's 40 degrees.
    const auto yaw = [&] { return ToEuler(hips.transform.LocalRotation()).y; };
    const struct {
        // Before the clip the weight is full, so the bone turns by all 40 degrees and by none of
        // the animation's 90. At 12 the clip is 0.2 through, and 0.2 of 40 is 8; at 15 it is half
        // way, giving 20. At 25 the weight stays at the 0.5 last evaluated, not at the curve's
        // final 1, which would give 40.
        double time;
        float turn;
    } rows[] = {{5, 40}, {12, 8}, {15, 20}, {25, 20}};
    for (const auto& row : rows) {
        Show(director, row.time);
        // Read anew for each row, because the turns of earlier rows remain in the pose and only
        // the new one is compared.
        const float before = yaw();
        StepFrames();
        EXPECT_NEAR(DeltaAngle(before, yaw()), row.turn, 0.05) << row.time;
    }
}

TEST_F(AvatarTracks, BodyAnimationTakesTheAnimatorAndGivesTheMotionBackAtTheStop) {
    auto& avatar = Avatar();
    auto& director = Stage(R"(
  - {kind: AvatarAnimationTrack, name: Body, avatarCostumeId: 1, clips: [{start: 0, duration: 4, clip: Nod}]}
  - {kind: AvatarGenericAnimationTrack, name: Generic, avatarCostumeId: 1}
  - {kind: AvatarFacialAnimationTrack, name: Face, avatarCostumeId: 1, animationTypes: [BlendShape, Eye]})");
    BaseAnimationTrack::InitializeTracks(director);
    auto& motion = *avatar.GetComponent<MotionSettings>();
    EXPECT_EQ(director.Binding("Body"), avatar.GetComponent<Animator>());
    EXPECT_EQ(director.Binding("Face"), nullptr) << "the avatar has no face animator";
    // Initialising the tracks has already switched the motion off, before the director plays.
    EXPECT_FALSE(motion.motionEnabled);
    director.Play();
    Show(director, 2);
    EXPECT_NEAR(avatar.Find("Hips/Head")->transform.LocalPosition().x, 2, 1e-4);
    director.Stop();
    EXPECT_TRUE(motion.motionEnabled);
}

TEST_F(AvatarTracks, StayInertWithoutTheAvatarOrThePartsTheyDrive) {
    // COSTUME is a marker that each round replaces with an id. The texture track has no costume id
    // and stays the same throughout.
    const char* const tracks = R"(
  - {kind: AvatarActivationTrack, avatarCostumeId: COSTUME, clips: [{start: 0, duration: 2}]}
  - {kind: ShadowActivationTrack, avatarCostumeId: COSTUME, clips: [{start: 0, duration: 2}]}
  - {kind: AvatarAnimationTrack, name: Body, avatarCostumeId: COSTUME, clips: [{start: 0, duration: 4, clip: Nod}]}
  - {kind: AvatarFacialAnimationTrack, name: Face, avatarCostumeId: COSTUME}
  - {kind: AvatarGenericAnimationTrack, name: Generic, avatarCostumeId: COSTUME}
  - {kind: AvatarFingerTrack, avatarCostumeId: COSTUME, clips: [{start: 0, duration: 1}]}
  - kind: AvatarRootMoveTrack
    avatarCostumeId: COSTUME
    timelineBindableField: {objectName: BIND_Spot, exposedName: spot}
    clips: [{start: 0, duration: 2, localPosition: [1, 0, 0]}]
  - kind: FollowAvatarTrack
    avatarCostumeId: COSTUME
    timelineBindableField: {objectName: BIND_Prop, exposedName: prop}
    clips: [{start: 0, duration: 2, targetBone: Head}]
  - {kind: MixMotionTrack, avatarCostumeId: COSTUME, clips: [{start: 0, duration: 2}]}
  - {kind: AvatarTextureTrack, clips: [{start: 0, duration: 2, avatarTextures: [{meshName: Face}]}]})";
    // A costume whose avatar is elsewhere, a costume without a record, and an avatar of the bare rig.
    auto& bare = Avatar("");
    // The bare avatar is present in all three rounds, so 2 and 9 also show that the tracks don't
    // fall back on an avatar of another costume. With 1 the avatar matches, and only its missing
    // parts keep the tracks idle.
    for (const char* costume : {"2", "9", "1"}) {
        auto text = std::string(tracks);
        for (auto at = text.find("COSTUME"); at != std::string::npos; at = text.find("COSTUME"))
            text.replace(at, 7, costume);
        // Opened before the stage is spawned, so lines logged while loading count too, and renewed
        // for each costume.
        const LogCapture log;
        auto& director = Stage(text);
        BaseAnimationTrack::InitializeTracks(director);
        EXPECT_EQ(director.Binding("Body"), nullptr) << costume;
        EXPECT_EQ(director.Binding("Face"), nullptr) << costume;
        director.Play();
        // The first two times lie inside the two-second clips and the third past them, while the
        // body clip of four seconds is still active.
        for (const double time : {0.5, 1.5, 3.0}) Show(director, time);
        director.Stop();
        EXPECT_THAT(bare.transform.Position(), IsNear(Vec3(2, 0, 0))) << costume;
        EXPECT_THAT(stage->Find("Prop")->transform.Position(), IsNear(Vec3(9, 9, 9))) << costume;
        EXPECT_TRUE(FaceShown(bare)) << costume;
        // Exactly one line is allowed: the mix track reports its missing controller once despite
        // three evaluations, and the other tracks must log nothing.
        EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("MixMotionControllerが見つかりませんでした"))) << costume;
    }
}

}  // namespace
}  // namespace selvik
