/*
 * Checks how tracks write shader values that are global instead of set on one renderer. Show jumps
 * the director to a time and evaluates it, and the test then reads the global properties back by
 * id. The colour track and the named float track have clips at the same times, so one table of
 * moments covers both.
 */
#include "platform/render/materials/property_block.h"
#include "platform/timeline/director.h"
#include "support/scene_files.h"
#include "support/with_layers.h"
#include "timeline/tracks/lights/light_tracks.h"

namespace selvik {
namespace {

struct ShaderGlobalTracks : WithLayers {
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: ShaderGlobalColorTrack
    propertyName: _TrackTint
    clips:
      - {start: 1, duration: 1, Value: [1, 0.5, 0, 1]}
      - {start: 1.5, duration: 1, Value: [0, 0, 1, 0.5]}
      - {start: 3, duration: 1, Value: [0, 1, 0, 1]}
  - kind: ShaderGlobalFloatTrack
    propertyName: _TrackLevel
    clips:
      - {start: 1, duration: 1, Value: 2}
      - {start: 1.5, duration: 1, Value: 3}
      - {start: 3, duration: 1, Value: 4}
  - kind: ShaderGlobalFloatTrack
    clips: [{start: 0, duration: 5, Value: 9}]
)"},
        {"Stage.yaml", "{Director: {timeline: Show}}"},
    }};
    // The stage is spawned from files, which therefore has to be declared first.
    Director& director = *files.Spawn("Stage").GetComponent<Director>();
    PropertyId tint = PropertyIdOf("_TrackTint");
    PropertyId level = PropertyIdOf("_TrackLevel");

    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(ShaderGlobalTracks, ClipsApplyInFullOverTheirRangeAndOverlapsAdd) {
    // Starting from values other than zero lets the first case show that the tracks overwrite
    // them.
    GlobalProperties().SetFloat(level, 7);
    GlobalProperties().SetColor(tint, {1, 1, 1, 1});
    // At 1.75 both clips count with weight 1: (1, 0.5, 0, 1) + (0, 0, 1, 0.5) = (1, 0.5, 1, 1.5),
    // and 2 + 3 = 5.
    const struct {
        double time;
        Vec4 tint;
        float level;
    } cases[] = {
        {0.5, {0, 0, 0, 0}, 0},         // between clips: transparent black and 0, whatever was there
        {1, {1, 0.5f, 0, 1}, 2},        // from a clip's first instant
        {1.75, {1, 0.5f, 1, 1.5f}, 5},  // no cross-fade: both in full
        {2.25, {0, 0, 1, 0.5f}, 3},    {2.5, {0, 0, 0, 0}, 0},  // at a clip's end it no longer counts
        {3.5, {0, 1, 0, 1}, 4},
    };
    for (const auto& each : cases) {
        Show(each.time);
        const auto written = GlobalProperties().GetVector(tint);
        EXPECT_FLOAT_EQ(written.x, each.tint.x) << each.time;
        EXPECT_FLOAT_EQ(written.y, each.tint.y) << each.time;
        EXPECT_FLOAT_EQ(written.z, each.tint.z) << each.time;
        EXPECT_FLOAT_EQ(written.w, each.tint.w) << each.time;
        EXPECT_FLOAT_EQ(GlobalProperties().GetFloat(level), each.level) << each.time;
    }
    // The last value written stays after the graph stops.
    director.Stop();
    // Both values come from the last moment shown, 3.5 s: a level of 4 and a green of 1.
    EXPECT_FLOAT_EQ(GlobalProperties().GetFloat(level), 4);
    EXPECT_FLOAT_EQ(GlobalProperties().GetVector(tint).y, 1);
    // A track that names no property writes nowhere.
    EXPECT_EQ(GlobalProperties().FindVector(PropertyIdOf("")), nullptr);
}

}  // namespace
}  // namespace selvik
