/*
 * Drives the crowd, spring bone and wind tracks through a director and checks what they leave in
 * the scene. Each test picks its timeline with Use, and Show then sets a time and evaluates it at
 * once. The tracks differ most when the director stops: the crowd gets stop messages, the bones
 * keep their values and the wind volume is destroyed.
 */
#include "timeline/tracks/motion/motion_tracks.h"

#include "platform/animation/springs/spring_bone.h"
#include "platform/animation/springs/wind_volume.h"
#include "platform/scene/search.h"
#include "platform/timeline/director.h"
#include "realtime/crowd/audience_manager.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

const char* const AVATARS = "id\tname\nint\ttext\n1\tAkari\n";
// The first row names the columns and the second gives their types. Costume 1 leads to the file
// name AkariStage; there is no costume 7, which the track "Stranger" asks for.
const char* const COSTUMES =
    "id\tavatarId\tlabel\tfileName\tseparateHead\nint\tint\ttext\ttext\tbool\n1\t1\tstage\tAkariStage\t0\n";

struct MotionTracks : WithLayers {
    // Runs as a member initialiser so that the tables are installed before the files and the stage
    // below are made.
    bool installed = [] {
        InstallContent("Corvi", {{"Data/TSV/avatar.tsv", AVATARS}, {"Data/TSV/avatar_costume.tsv", COSTUMES}});
        return true;
    }();
    SceneFiles files{{
        {"Crowd.yaml", R"(
tracks:
  - kind: AudienceTrack
    name: Crowd
    clips:
      - {start: 10, duration: 10, animationType: SwingPsyllium, MotionMultiplier: 2}
      - {start: 25, duration: 5}
      - {start: 30, duration: 5, animationType: SwingPsyllium}
)"},
        {"Springs.yaml", R"(
tracks:
  - kind: SpringBoneTrack
    name: Hair
    avatarCostumeId: 1
    clips:
      - {start: 0, duration: 2}
      - {start: 4, duration: 4, gravityY: [[0, 0], [1, -10]], windInfluence: [[0, 1], [1, 0]]}
  - kind: SpringBoneTrack
    name: Stranger
    avatarCostumeId: 7
    clips: [{start: 0, duration: 8, gravityX: 3}]
)"},
        {"Wind.yaml", R"(
tracks:
  - kind: WindVolumeTrack
    name: Wind
    clips:
      - {start: 1, duration: 4, strength: [[0, 0], [1, 200]], eulerY: [[0, 0], [1, 180]]}
)"},
        {"Stage.yaml", "Director: {timeline: Crowd}"},
    }};
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();

    void Use(const std::string& timeline) { director.SetTimeline(files.Load<Timeline>(timeline)); }

    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(MotionTracks, CrowdIsCuedOnceAsEachClipStartsAndStoppedByEveryClipAtTheEnd) {
    std::vector<std::string> cues;
    StartSwingMessage::ReceiveGlobal([&](const StartSwingMessage& message) {
        cues.push_back(fmt::format("start {}", message.MotionMultiplier()));
    }).AddTo(stage);
    StopSwingMessage::ReceiveGlobal([&] { cues.emplace_back("stop"); }).AddTo(stage);
    // Empties the list as it returns it, so each check sees just the messages sent since the one
    // before.
    const auto Take = [&] { return std::exchange(cues, {}); };
    using testing::ElementsAre;
    using testing::IsEmpty;

    Use("Crowd");
    Show(5);
    EXPECT_THAT(Take(), IsEmpty());
    Show(10);
    EXPECT_THAT(Take(), ElementsAre("start 2"));
    Show(15);
    // The clip runs from 10 up to but not including 20, so this frame leaves it, and the next
    // Show(15) enters it anew.
    Show(20);
    EXPECT_THAT(Take(), IsEmpty()) << "later frames and leaving the clip send nothing";
    Show(15);
    EXPECT_THAT(Take(), ElementsAre("start 2")) << "a seek back into the clip cues it again";
    // The clip at 25 names no animation type, and entering it sends a stop instead of a start.
    Show(26);
    EXPECT_THAT(Take(), ElementsAre("stop"));
    director.Stop();
    // One stop for each of the three clips, even the one at 30 that was never reached.
    EXPECT_THAT(Take(), ElementsAre("stop", "stop", "stop"));
}

TEST_F(MotionTracks, SpringBonesTakeTheirClipsCurvesAndKeepTheLastValues) {
    // The object carries the file name of costume 1 with "(Clone)" after it, which ties it to the
    // costume id in the track.
    auto& avatar = SceneObject::Create("AkariStage(Clone)");
    avatar.SetTag("Avatar");
    auto& hair = SceneObject::Create("Hair", &avatar).AddComponent<SpringBone>();
    // These values differ from every expected one, so the first case shows that the track has
    // written to the bone.
    hair.force = Vec3(1, 2, 3);
    hair.windInfluence = 0.3f;
    avatar.AddComponent<SpringBoneManager>();
    Use("Springs");

    const struct {
        double time;
        Vec3 force;
        // Curves run over the clip's progress from 0 to 1: at 6 it is (6 - 4) / 4 = 0.5, at 7.9 it
        // is 0.975, hence -9.75. At 9 that value stays and does not become the curve's end of -10.
        // The x stays 0 although "Stranger" pulls by 3 until 8.
        float windInfluence;
    } cases[] = {
        {1, {0, 0, 0}, 1},      // default curves: no pull, full wind
        {3, {0, 0, 0}, 1},      // between clips the last values stay
        {6, {0, -5, 0}, 0.5f},  // half way along the second clip's curves
        {7.9, {0, -9.75f, 0}, 0.025f},
        {9, {0, -9.75f, 0}, 0.025f},  // what the last frame in a clip wrote stays after it
    };
    for (const auto& each : cases) {
        Show(each.time);
        EXPECT_THAT(hair.force, IsNear(each.force)) << each.time;
        EXPECT_NEAR(hair.windInfluence, each.windInfluence, 1e-4) << each.time;
    }
    // Stopping does not bring back the force of (1, 2, 3) that the bone had before the timeline.
    director.Stop();
    EXPECT_THAT(hair.force, IsNear(Vec3(0, -9.75f, 0)));
}

TEST_F(MotionTracks, WindVolumeLivesWithTheGraphAndFollowsItsCurves) {
    Use("Wind");
    Show(2);
    EXPECT_EQ(FindObject("GeneratedWindVolume"), nullptr) << "only a playing graph makes one";
    director.Stop();

    director.Play();
    // Held as a Ref because the volume dies during the test, and the last check asks whether it is
    // gone.
    Ref<WindVolume> volume = FindComponent<WindVolume>();
    ASSERT_TRUE(volume);
    EXPECT_EQ(volume->Owner().Name(), "GeneratedWindVolume");
    EXPECT_EQ(volume->strength, 0) << "calm before its first clip";
    EXPECT_EQ(volume->weight, 0);

    // Progress is (3 - 1) / 4 = 0.5, which gives a strength of 100 and a turn of 90 degrees about
    // y, from forward to +x. The clip sets no amplitude, periods or peak distance, so those show
    // the defaults.
    Show(3);
    EXPECT_NEAR(volume->strength, 100, 1e-3);
    EXPECT_FLOAT_EQ(volume->weight, 1);
    EXPECT_FLOAT_EQ(volume->amplitude, 1);
    EXPECT_FLOAT_EQ(volume->period, 1.5f);
    EXPECT_FLOAT_EQ(volume->spinPeriod, 1.5f);
    EXPECT_FLOAT_EQ(volume->peakDistance, 0.2f);
    EXPECT_THAT(volume->GetTransform().LocalRotation() * FORWARD, IsNear(Vec3(1, 0, 0)));
    // The clip ended at 5, but the last frame evaluated inside it was at 3, so the strength stays
    // 100 and not the curve's final 200.
    Show(7);
    EXPECT_NEAR(volume->strength, 100, 1e-3) << "after the clip it keeps the last values";

    director.Stop();
    EXPECT_TRUE(volume->IsBeingDestroyed());
    // A stopped volume adds no wind even before the next frame removes the object itself.
    EXPECT_EQ(WindVolume::TotalAt(Vec3(0)), Vec3(0));
    StepFrames();
    EXPECT_FALSE(volume);
}

}  // namespace
}  // namespace selvik
