/*
 * Runs one clip each of the plain, eyelid and mouth blend shape tracks beside a small avatar and
 * checks that the morphs they name stay at 0. The costume tables come first, since they also
 * register the kinds the timeline uses.
 */
#include "costume_tables.h"
#include "platform/timeline/director.h"
#include "support//scene_files.h"
#include "support/small_avatar.h"

namespace selvik {
namespace {

TEST(CostumeBoundShapeTracks, LoadAndLeaveTheFaceAlone) {
    InstallCostumeTables();
    auto& avatar = SpawnSmallAvatar("tag: Avatar\nBlendShapeChanger: {}");
    // The name starts with the file name of costume 1 in the tables.
    avatar.SetName("AkariStage(Clone)");
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: BlendShapeTrack
    clips: [{start: 0, duration: 2, blendShape: [{meshName: Face, blendShapeName: Smile}]}]
  - kind: EyelidBlendShapeTrack
    clips: [{start: 0, duration: 2, startWithBlink: true, blendShape: [{meshName: Face, blendShapeName: Half}]}]
  - kind: MouthBlendShapeTrack
    clips:
      - start: 0
        duration: 2
        blendShape: [{meshName: Face, blendShapeName: A}]
        speakingBlendShape: [{meshName: Face, blendShapeName: O}]
        speaking: true
        speakingSpeed: 0.2)"},
        {"Stage.yaml", "Director: {timeline: Show}"},
    }};
    auto& director = *files.Spawn("Stage").GetComponent<Director>();
    // Halfway through all three clips, which run from 0 to 2 s.
    director.SetTime(1);
    director.Evaluate();
    director.Stop();
    for (const char* morph : {"Smile", "Half", "A", "O"}) EXPECT_EQ(MorphWeight(avatar, morph), 0) << morph;
}

}  // namespace
}  // namespace selvik
