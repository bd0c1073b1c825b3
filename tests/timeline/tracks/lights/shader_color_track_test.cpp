/*
 * Checks which renderers a shader colour track tints and what it leaves behind. Two tracks name
 * the same panel, one colouring the panel and the other its child, and the test reads the drawn
 * colours at three times and again after the stop. A third track, whose target does not exist,
 * plays along without disturbing them.
 */
#include "platform/render/renderers/renderer.h"
#include "platform/timeline/director.h"
#include "support/concert.h"
#include "support/drawn_color.h"
#include "support/with_layers.h"
#include "timeline/tracks/lights/light_tracks.h"

namespace selvik {
namespace {

struct ShaderColor : WithLayers {
    // One track drives the panel itself, easing in over its first second; another only what lies below it; a third
    // names nothing in the scene.
    SceneObject& stage = SpawnYaml(R"(
Director: {timeline: Show}
children:
  - name: Panel
    MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit, _Color: "#FF0000"}]}
    children:
      - {name: Inner, MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit, _Color: "#0000FF"}]}}
)",
                                   {{"Show.yaml", R"(
tracks:
  - kind: ShaderColorTrack
    targetObjectName: Panel
    clips: [{start: 0, duration: 2, easeIn: 1, Color: [0, 1, 0, 1]}]
  - kind: ShaderColorTrack
    targetObjectName: Panel
    isApplyAllChildren: true
    clips: [{start: 0, duration: 2, Color: [1, 1, 1, 1]}]
  - kind: ShaderColorTrack
    targetObjectName: Nowhere
    clips: [{start: 0, duration: 2}]
)"}});
    Director& director = *stage.GetComponent<Director>();
    Renderer& panel = *stage.Find("Panel")->GetComponent<Renderer>();
    Renderer& inner = *stage.Find("Panel/Inner")->GetComponent<Renderer>();
};

TEST_F(ShaderColor, ColoursTheNamedObjectOrWhatLiesBelowAndGivesTheColoursBack) {
    // The weighted clip colour is added to opaque black: at 0.5 s, 0.5 * (0, 1, 0, 1) + (0, 0, 0,
    // 1) = (0, 0.5, 0, 1.5). The inner box's clip has no ease, so its alpha is 1 + 1 = 2 at once.
    const struct {
        double time;
        Vec4 panel;
        Vec4 inner;
    } cases[] = {
        {0.5, {0, 0.5f, 0, 1.5f}, {1, 1, 1, 2}},
        {1.5, {0, 1, 0, 2}, {1, 1, 1, 2}},
        {3, {0, 0, 0, 1}, {0, 0, 0, 1}},  // between clips: opaque black
    };
    for (const auto& each : cases) {
        director.SetTime(each.time);
        director.Evaluate();
        EXPECT_EQ(DrawnColor(panel), each.panel) << each.time;
        EXPECT_EQ(DrawnColor(inner), each.inner) << each.time;
    }
    director.Stop();
    // Red and blue are the materials' own colours, so the black written after the clips must be
    // gone.
    EXPECT_EQ(DrawnColor(panel), Vec4(1, 0, 0, 1));
    EXPECT_EQ(DrawnColor(inner), Vec4(0, 0, 1, 1));
}

}  // namespace
}  // namespace selvik
