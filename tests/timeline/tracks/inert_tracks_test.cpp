/*
 * Loads a timeline in which two kinds of track that do nothing sit beside a working activation
 * track of the same name, then plays it to its end. The lamp's state at 0.5, 1.5 and 2.5 s shows
 * that only the activation clip, from 1 to 2 s, switches it.
 */
#include "timeline/tracks/inert_tracks.h"

#include "app/registry.h"
#include "platform/timeline/director.h"
#include "support/scene_files.h"

namespace selvik {
namespace {

TEST(InertTracks, LoadAndPlayBesideOthersWithoutAnEffect) {
    RegisterLayers();
    // The marker and empty tracks are named for the lamp, which only the activation track may switch.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - {kind: SelvikActivationPlayableAsset, name: Lamp, clips: [{start: 0, duration: 3}, {start: 4, duration: 1}]}
  - {kind: EmptyBehaviour, name: Lamp, clips: [{start: 0, duration: 5}]}
  - {kind: ActivationTrack, name: Lamp, clips: [{start: 1, duration: 1}]}
)"},
        {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {Lamp: Lamp}}
children:
  - {name: Lamp, active: false}
)"},
    }};
    auto& stage = files.Spawn("Stage");
    auto& director = *stage.GetComponent<Director>();
    ASSERT_EQ(director.GetTimeline()->tracks.size(), 3);
    // The activation clip ends at 2 s, so the 5 s come from the inert tracks: their clips still
    // lengthen the show.
    EXPECT_DOUBLE_EQ(director.Duration(), 5);

    auto& lamp = *stage.Find("Lamp");
    int stops = 0;
    director.Stopped().Subscribe([&] { ++stops; }).AddTo(director);
    director.Play();
    StepSeconds(0.5);
    EXPECT_FALSE(lamp.IsActiveSelf());
    StepSeconds(1);
    EXPECT_TRUE(lamp.IsActiveSelf());
    StepSeconds(1);
    EXPECT_FALSE(lamp.IsActiveSelf());
    ASSERT_TRUE(StepUntil([&] { return stops == 1; }, 5));
    EXPECT_FALSE(lamp.IsActiveSelf());
}

}  // namespace
}  // namespace selvik
