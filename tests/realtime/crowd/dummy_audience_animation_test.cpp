/*
 * Follows one dummy figure through its bob and one swap, reading height, sideways position and
 * alpha at chosen moments.
 */
#include "realtime/crowd/dummy_audience_animation.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/render/renderers/renderer.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

TEST(DummyAudienceAnimation, BobsAndSwapsOutToTheSideUnseen) {
    RegisterLayers();
    auto& figure = SpawnYaml(R"({
        position: [1, 1, 0], rotation: [0, 90, 0],
        MeshRenderer: {mesh: Shapes/FanBody, materials: [Materials/Crowd/Figure]},
        DummyAudienceAnimation: {yAmplitude: 0.2, Duration: 2, rendererComponent: ., colorTable: ["#FF0000", "#0000FF"]}
    })");
    // A reference to the renderer's block, so the lambdas below read the current values after each
    // step.
    const auto& block = figure.GetComponent<Renderer>()->GetPropertyBlock();
    const auto alpha = [&] { return block.GetFloat(PropertyIdOf("_Alpha")); };
    const auto along = [&] { return Vec2(figure.transform.Position().x, figure.transform.Position().z); };

    // A quarter of the 2 s period, where the bob peaks: 1 + 0.2 = 1.2.
    StepSeconds(0.5);
    EXPECT_NEAR(figure.transform.Position().y, 1.2, 0.01) << "at the top of its bob";
    EXPECT_EQ(alpha(), 0) << "unseen until its first swap";
    EXPECT_THAT(block.GetColor(PropertyIdOf("_MainColor")), testing::AnyOf(Color{1, 0, 0, 1}, Color{0, 0, 1, 1}));

    // After one second it is half a unit to its left, at z 0.5. Half a second later it is a
    // quarter to its right, and it ends in its place, fully visible: it comes back from the other
    // side.
    figure.GetComponent<DummyAudienceAnimation>()->FadeOutAndIn();
    // Its right is -z.
    StepSeconds(1);
    EXPECT_THAT(along(), IsNear(Vec2(1, 0.5f)));
    EXPECT_NEAR(alpha(), 0, 0.01);
    StepSeconds(0.5);
    EXPECT_THAT(along(), IsNear(Vec2(1, -0.25f)));
    StepSeconds(1.1);
    EXPECT_THAT(along(), IsNear(Vec2(1, 0)));
    EXPECT_NEAR(alpha(), 1, 0.01);
}

}  // namespace
}  // namespace selvik
