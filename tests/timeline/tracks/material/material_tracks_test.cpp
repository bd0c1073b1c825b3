#include "timeline/tracks/material/material_tracks.h"

#include "platform/render/pixels.h"
#include "platform/render/renderers/renderer.h"
#include "platform/render/texture.h"
#include "platform/timeline/director.h"
#include "support/concert.h"
#include "support/near.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

using MaterialTextureAnimation::Division;

const PropertyId COLOR = PropertyIdOf("_Color");
const PropertyId TEXTURE = PropertyIdOf("_MainTex");
const PropertyId ST = PropertyIdOf("_MainTex_ST");
const PropertyId GLOW = PropertyIdOf("_Glow");

std::string Png(Color color) { return EncodePng(Pixels::Filled(2, 2, color)); }

struct MaterialClips : WithLayers {
    // The clips overlap over 1 to 2 s, where the first fades out as the second fades in. The last one's curve
    // overshoots. The second track is bound to nothing.
    SceneObject& stage = SpawnYaml(R"(
Director: {timeline: Show, bindings: {Panel: Panel}}
children:
  - {name: Panel, MeshRenderer: {mesh: Shapes/Box, materials: [{shader: Lit}, {shader: Lit}]}}
)",
                                   {{"Red.png", Png({1, 0, 0})}, {"Blue.png", Png({0, 0, 1})}, {"Show.yaml", R"(
tracks:
  - kind: MaterialTrack
    name: Panel
    materialIndex: 1
    clips:
      - start: 0
        duration: 2
        behaviour:
          colorsList: [{name: _Color, startColor: [1, 0, 0, 1], endColor: [1, 0, 0, 1]}]
          texturesList: [{name: _MainTex, texture: Red}]
          textureSTsList: [{name: _MainTex_ST, startST: [1, 1, 0, 0], endST: [2, 2, 1, 1]}]
          floatsList: [{name: _Glow, startValue: 0, endValue: 2}, {name: "", startValue: 5, endValue: 5}]
          memo: red panel
      - start: 1
        duration: 2
        behaviour:
          colorsList: [{name: _Color, startColor: [0, 0, 1, 1], endColor: [0, 0, 1, 1]}]
          texturesList: [{name: _MainTex, texture: Blue}]
      - start: 5
        duration: 1
        behaviour: {floatsList: [{name: _Glow, startValue: 0, endValue: 1, curve: 3}]}
  - {kind: MaterialTrack, name: Loose, clips: [{start: 0, duration: 6, behaviour: {floatsList: [{name: _Glow}]}}]}
)"}});
    Director& director = *stage.GetComponent<Director>();
    Renderer& panel = *stage.Find("Panel")->GetComponent<Renderer>();

    /// What the track wrote into the second slot by then.
    const PropertyBlock& At(double time) {
        director.SetTime(time);
        director.Evaluate();
        return panel.GetPropertyBlock(1);
    }
};

TEST_F(MaterialClips, AddWeightedValuesOfOverlappingClipsAndLetTheLaterTextureWin) {
    const PropertyBlock* slot = &At(0.5);
    ASSERT_NE(slot->FindVector(COLOR), nullptr);
    EXPECT_THAT(slot->GetVector(COLOR), IsNear(Vec4(1, 0, 0, 1)));
    EXPECT_THAT(slot->GetVector(ST), IsNear(Vec4(1.25f, 1.25f, 0.25f, 0.25f)));
    EXPECT_NEAR(slot->GetFloat(GLOW), 0.5f, 1e-5f);
    const auto red = slot->GetTexture(TEXTURE);
    ASSERT_NE(red, nullptr);

    // 0.7 of the first clip, 0.65 of the way through, and 0.3 of the second. The sums are not normalised.
    slot = &At(1.3);
    EXPECT_THAT(slot->GetVector(COLOR), IsNear(Vec4(0.7f, 0, 0.3f, 1)));
    EXPECT_THAT(slot->GetVector(ST), IsNear(Vec4(1.65f, 1.65f, 0.65f, 0.65f) * 0.7f));
    EXPECT_NEAR(slot->GetFloat(GLOW), 1.3f * 0.7f, 1e-5f);
    const auto blue = slot->GetTexture(TEXTURE);
    ASSERT_NE(blue, nullptr);
    EXPECT_NE(blue, red);

    // What the second clip does not set keeps the value it had.
    slot = &At(2.5);
    EXPECT_THAT(slot->GetVector(COLOR), IsNear(Vec4(0, 0, 1, 1)));
    EXPECT_NEAR(slot->GetFloat(GLOW), 1.3f * 0.7f, 1e-5f);

    // No clip: the last frame's values stay.
    slot = &At(4);
    EXPECT_THAT(slot->GetVector(COLOR), IsNear(Vec4(0, 0, 1, 1)));
    EXPECT_EQ(slot->GetTexture(TEXTURE), blue);

    // A curve past 1 goes no further than the end value.
    slot = &At(5.5);
    EXPECT_NEAR(slot->GetFloat(GLOW), 1, 1e-5f);

    EXPECT_TRUE(panel.GetPropertyBlock(0).IsEmpty());
    EXPECT_TRUE(panel.GetPropertyBlock().IsEmpty());
    director.Stop();
    EXPECT_TRUE(panel.GetPropertyBlock(1).IsEmpty());
}

TEST(MaterialTextureAnimationCell, IsRoundedHalvesToEvenAndWrapsRoundTheSheet) {
    const Division sheet{4, 2};
    const struct {
        float value;
        bool inverseY;
        Vec4 st;
    } cases[] = {
        {5, true, {0.25f, 0.5f, 0.25f, 0}},
        {5, false, {0.25f, 0.5f, 0.25f, 0.5f}},
        {8, true, {0.25f, 0.5f, 0, 0.5f}},
        {3.5f, true, {0.25f, 0.5f, 0, 0}},
        {2.5f, true, {0.25f, 0.5f, 0.5f, 0.5f}},
        {2.4f, false, {0.25f, 0.5f, 0.5f, 0}},
        // Beyond what an integer holds the sheet still wraps (2^70 is a multiple of 8); what is no number shows cell 0.
        {0x1p70f, true, {0.25f, 0.5f, 0, 0.5f}},
        {-0x1p70f, false, {0.25f, 0.5f, 0, 0}},
        {std::numeric_limits<float>::infinity(), true, {0.25f, 0.5f, 0, 0.5f}},
        {-std::numeric_limits<float>::infinity(), false, {0.25f, 0.5f, 0, 0}},
        {std::numeric_limits<float>::quiet_NaN(), true, {0.25f, 0.5f, 0, 0.5f}},
    };
    for (const auto& each : cases)
        EXPECT_THAT(MaterialTextureAnimation::GetTextureST(each.value, sheet, each.inverseY), IsNear(each.st))
            << each.value << " " << each.inverseY;
}

struct Sheets : WithLayers {
    // A 4 by 2 sheet with row 0 at the top; the last clip eases in over its first second. The second track's sheet
    // has no columns.
    SceneObject& stage = SpawnYaml(R"(
Director: {timeline: Show, bindings: {Sheet: Sheet, Flat: Flat}}
children:
  - {name: Sheet, MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture}]}}
  - {name: Flat, MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture}]}}
)",
                                   {{"Cells.png", Png({0, 1, 0})}, {"Show.yaml", R"(
tracks:
  - kind: MaterialTextureAnimationTrack
    name: Sheet
    division: {x: 4, y: 2}
    clips:
      - start: 0
        duration: 2
        behaviour:
          texturePatternsList: [{name: _MainTex_ST, startIndex: 0, endIndex: 7}]
          texturesList: [{name: _MainTex, texture: Cells}]
      - {start: 2, duration: 2, easeIn: 1, behaviour: {texturePatternsList: [{name: _MainTex_ST, startIndex: 6, endIndex: 6}]}}
  - kind: MaterialTextureAnimationTrack
    name: Flat
    division: {x: 0, y: 2}
    clips: [{start: 0, duration: 4, behaviour: {texturePatternsList: [{name: _MainTex_ST, endIndex: 3}]}}]
)"}});
    Director& director = *stage.GetComponent<Director>();
    Renderer& sheet = *stage.Find("Sheet")->GetComponent<Renderer>();
    Renderer& flat = *stage.Find("Flat")->GetComponent<Renderer>();
};

TEST_F(Sheets, ShowTheCellOfTheWeightedIndexAndGiveTheSlotBack) {
    const struct {
        double time;
        Vec4 st;
    } cases[] = {
        {0, {0.25f, 0.5f, 0, 0.5f}},        // cell 0, top row
        {1, {0.25f, 0.5f, 0, 0}},           // 3.5 rounds to cell 4, the first of the bottom row
        {2.5, {0.25f, 0.5f, 0.75f, 0.5f}},  // at weight 0.5, cell 6 shows as cell 3
        {3.5, {0.25f, 0.5f, 0.5f, 0}},
    };
    for (const auto& each : cases) {
        director.SetTime(each.time);
        director.Evaluate();
        EXPECT_THAT(sheet.GetPropertyBlock(0).GetVector(ST), IsNear(each.st)) << each.time;
    }
    EXPECT_NE(sheet.GetPropertyBlock(0).GetTexture(TEXTURE), nullptr);
    EXPECT_TRUE(flat.GetPropertyBlock(0).IsEmpty());
    director.Stop();
    EXPECT_TRUE(sheet.GetPropertyBlock(0).IsEmpty());
}

}  // namespace
}  // namespace selvik
