/*
 * Checks that a spot-light track colours and sizes the renderers of the group its guid names. The
 * fixture notes the face's colour and sets its morph weight beforehand; the tests play, jump to
 * chosen times and read the renderers, and stopping must switch them off and put the face back as
 * it was. A second track names a guid that neither group has, and its white clip of size 90 must
 * not show.
 */
#include "platform/timeline/director.h"
#include "support/concert.h"
#include "support/drawn_color.h"
#include "support/frames.h"
#include "support/small_avatar.h"
#include "support/with_layers.h"
#include "timeline/tracks/lights/spot_light_group.h"

namespace selvik {
namespace {

struct SpotLight : WithLayers {
    // The face's mesh has blend shapes and the body's has none.
    SceneObject& venue = SpawnSmallAvatar(
        "SpotLightGroupCollection: {spotLightGroups: [{name: Other, guid: g2, renderers: [Body]}, "
        "{name: Cones, guid: g1, renderers: [Face, Body]}]}");
    SkinnedMeshRenderer& face = *venue.Find("Face")->GetComponent<SkinnedMeshRenderer>();
    SkinnedMeshRenderer& body = *venue.Find("Body")->GetComponent<SkinnedMeshRenderer>();
    Vec4 faceColor = DrawnColor(face);
    // This initialiser runs for its side effect: it sets the weight to 10 before the stage is
    // spawned, so that Stop has a value other than 0 to restore.
    bool shaped = [this] {
        face.SetMorphWeight(0, 10);
        return true;
    }();
    // The first clip holds red for 2 s and then blue to its end; the second cross-fades in over 3 to 4 s.
    SceneObject& stage = SpawnYaml("{Director: {timeline: Show}}", {{"Show.yaml", R"(
tracks:
  - kind: SpotLightTrack
    spotLightGroupGuid: g1
    clips:
      - start: 0
        duration: 4
        spotLightData: [{Color: [1, 0, 0, 1], Size: 20, Speed: 2}, {Color: [0, 0, 1, 1], Size: 40, Speed: 0}]
      - {start: 3, duration: 2, spotLightData: [{Color: [0, 1, 0, 1], Size: 60}]}
  - kind: SpotLightTrack
    spotLightGroupGuid: missing
    clips: [{start: 0, duration: 5, spotLightData: [{Color: [1, 1, 1, 1], Size: 90}]}]
)"}});
    Director& director = *stage.GetComponent<Director>();
};

TEST_F(SpotLight, LightsTheGroupWhilePlayingAndPutsItBackOffAtStop) {
    // At 3.25 the second clip has weight 0.25, so the size is 0.75 * 40 + 0.25 * 60 = 45 and the
    // alpha 1 + 0.75 + 0.25 = 2.
    const struct {
        double time;
        Vec4 color;
        float size;
    } cases[] = {
        {1, {1, 0, 0, 2}, 20},
        {2.5, {0, 0, 1, 2}, 40},
        {3.25, {0, 0.25f, 0.75f, 2}, 45},  // the cross-fade adds both inputs' alphas to the start's
        {6, {0, 0, 0, 1}, 0},              // no clip: still on, black and of no size
    };
    director.Play();
    for (const auto& each : cases) {
        director.SetTime(each.time);
        director.Evaluate();
        for (const auto* cone : {&face, &body}) {
            EXPECT_TRUE(cone->IsEnabled()) << each.time;
            const auto color = DrawnColor(*cone);
            EXPECT_NEAR(color.x, each.color.x, 1e-5) << each.time;
            EXPECT_NEAR(color.y, each.color.y, 1e-5) << each.time;
            EXPECT_NEAR(color.z, each.color.z, 1e-5) << each.time;
            EXPECT_NEAR(color.w, each.color.w, 1e-5) << each.time;
        }
        // The size goes into a blend shape, which the body lacks, so it can be read from the face
        // alone.
        EXPECT_NEAR(face.MorphWeight(0), each.size, 1e-4) << each.time;
    }
    director.Stop();
    EXPECT_FALSE(face.IsEnabled());
    EXPECT_FALSE(body.IsEnabled());
    EXPECT_EQ(DrawnColor(face), faceColor);
    EXPECT_FLOAT_EQ(face.MorphWeight(0), 10);
}

TEST_F(SpotLight, SkipsConesThatAreGone) {
    director.Play();
    // The cone goes after Play has begun, and the frame step lets its destruction take effect. The
    // body reference must not be used after this.
    body.Owner().Destroy();
    StepFrames(1);
    director.SetTime(1);
    director.Evaluate();
    EXPECT_NEAR(face.MorphWeight(0), 20, 1e-4);
    director.Stop();
    EXPECT_FALSE(face.IsEnabled());
}

}  // namespace
}  // namespace selvik
