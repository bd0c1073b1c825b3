/*
 * Checks the stepping of timed lists and a stage colour track that tints avatar rims and a
 * background wall. SteppedEntry is tried alone first, on lists that hold, cycle or are empty. The
 * fixture then spawns an avatar and a stage, and the last test plays, jumps to times and reads the
 * colours in effect on the renderers.
 */
#include "platform/render/renderers/renderer.h"
#include "platform/timeline/director.h"
#include "support/concert.h"
#include "support/small_avatar.h"
#include "support/with_layers.h"
#include "timeline/tracks/lights/light_tracks.h"
#include "timeline/tracks/lights/stepped_list.h"

namespace selvik {
namespace {

// Returns the first value found in the block of material slot 0, then in the renderer-wide block,
// and falls back to the shared material.
Vec4 DrawnValue(const Renderer& renderer, std::string_view name) {
    const auto id = PropertyIdOf(name);
    for (const auto* block : {&renderer.GetPropertyBlock(0), &renderer.GetPropertyBlock()})
        if (const auto* value = block->FindVector(id)) return *value;
    return renderer.SharedMaterial()->GetVector(id);
}

struct Step {
    float Speed = 0;
};

TEST(SteppedList, EachEntryHoldsForItsSpeedAndTheListCycles) {
    // A Speed of 0 holds for good, so this list never comes round again. An entry keeps its last
    // instant: 2 still gives entry 0, and 2.01 gives entry 1. The cycling list lasts 2 s, so 2.5
    // falls 0.5 s into its second round.
    const std::vector<Step> held{{2}, {3}, {0}};
    const std::vector<Step> cycling{{1}, {1}};
    const std::vector<Step> single{{1}};
    const struct {
        const std::vector<Step>* steps;
        double time;
        int entry;
    } cases[] = {
        {&held, 0, 0},   {&held, 2, 0},    {&held, 2.01, 1},   {&held, 5, 1},      {&held, 5.01, 2},
        {&held, 100, 2}, {&cycling, 1, 0}, {&cycling, 1.5, 1}, {&cycling, 2.5, 0}, {&single, 7, 0},
    };
    for (const auto& each : cases) {
        const std::span<const Step> steps(*each.steps);
        // The result points into the span, so subtracting the start gives the index.
        EXPECT_EQ(SteppedEntry(steps, each.time) - steps.data(), each.entry) << each.time;
    }
    EXPECT_EQ(SteppedEntry(std::span<const Step>(), 1), nullptr);
}

struct StageColor : WithLayers {
    SceneObject& avatar = SpawnSmallAvatar("AvatarShaderSetter: {}");
    // The first clip steps red, blue, red...; the second, all green, cross-fades in over 3 to 4 s.
    SceneObject& stage = SpawnYaml(R"(
Director: {timeline: Show}
children:
  - {name: Wall, BGColorChanger: {}, MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit}]}}
)",
                                   {{"Show.yaml", R"(
tracks:
  - kind: StageColorTrack
    clips:
      - {start: 0, duration: 4, stageColorData: [{Color: [1, 0, 0, 1], Speed: 1}, {Color: [0, 0, 1, 1], Speed: 1}]}
      - {start: 3, duration: 2, stageColorData: [{Color: [0, 1, 0, 1]}]}
)"}});
    Director& director = *stage.GetComponent<Director>();
    Renderer& wall = *stage.Find("Wall")->GetComponent<Renderer>();
    Renderer& body = *avatar.Find("Body")->GetComponent<Renderer>();
};

TEST_F(StageColor, TintsRimsAndBackgroundOverOpaqueBlackAndResetsThemAtStop) {
    // At 3.5 s the first clip is 1.5 s into its list, on blue, and shares evenly with green; the
    // alpha is 0.5 + 0.5 + 1 = 2.
    const struct {
        double time;
        Vec4 color;
    } cases[] = {
        {0.5, {1, 0, 0, 2}}, {1.5, {0, 0, 1, 2}}, {2.5, {1, 0, 0, 2}}, {3.5, {0, 0.5f, 0.5f, 2}}, {6, {0, 0, 0, 1}},
    };
    director.Play();
    for (const auto& each : cases) {
        director.SetTime(each.time);
        director.Evaluate();
        EXPECT_EQ(DrawnValue(body, "_RimColor"), each.color) << each.time;
        EXPECT_EQ(DrawnValue(wall, "_AddColor"), each.color) << each.time;
    }
    director.Stop();
    // Body and face return to different rim colours, so the reset cannot be one common value.
    EXPECT_EQ(DrawnValue(body, "_RimColor"), Vec4(0, 0, 1, 1));
    EXPECT_EQ(DrawnValue(*avatar.Find("Face")->GetComponent<Renderer>(), "_RimColor"), Vec4(1, 0, 0, 1));
    EXPECT_EQ(DrawnValue(wall, "_AddColor"), Vec4(0, 0, 0, 1));
}

}  // namespace
}  // namespace selvik
