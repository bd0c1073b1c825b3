/*
 * Covers how materials share, override and validate their properties, and what each shader makes
 * of them in the picture. Most tests show a quad, change one value and compare the colour at a
 * world point, relying on the fixture's camera at z = -5 with two units in view to each side.
 * Expected colours are worked out from the light, blend and fog formulas, so the positions and
 * strengths in the YAML belong together with the numbers in the checks. Draw call and shader
 * counts are read from SceneDrawing.
 */
#include "platform/render/view/atmosphere.h"
#include "platform/render/view/light.h"
#include "studio.h"

namespace selvik {
namespace {

using Shading = Studio;

const PropertyId COLOR = PropertyIdOf("_Color");

PropertyBlock Colored(Color color) {
    PropertyBlock block;
    block.SetColor(COLOR, color);
    return block;
}

TEST(Materials, AreSharedUntilARendererAsksForItsOwn) {
    auto& first =
        *SpawnYaml("MeshRenderer: {materials: [Paint]}", {{"Paint.yaml", "{shader: Toon, _Color: [1, 0, 0]}"}})
             .GetComponent<Renderer>();
    auto& second = *first.Owner().Instantiate().GetComponent<Renderer>();
    const auto shared = first.SharedMaterial();
    EXPECT_EQ(second.SharedMaterial(), shared);
    // Neither property is in the YAML; the material knows them, and the value 3, from its shader.
    EXPECT_TRUE(shared->HasProperty(PropertyIdOf("_RimColor")));
    EXPECT_EQ(shared->GetFloat(PropertyIdOf("_RimPower")), 3);

    // The renderer gets a copy of its own, so painting it green leaves the shared material red.
    const auto own = first.OwnMaterial();
    own->SetMainColor(GREEN);
    first.SetSharedMaterial(own);
    // A material that already belongs to this renderer is returned again and not copied once more.
    EXPECT_EQ(first.OwnMaterial(), own);
    EXPECT_EQ(shared->MainColor(), RED);
    // With the shared material back in place, the next request makes a new copy from it: red, not
    // the green of the earlier one.
    first.SetSharedMaterial(shared);
    EXPECT_EQ(first.OwnMaterial()->MainColor(), RED);
    // The renderer has one material, so -1 and 1 are both outside its slots. Setting a block there
    // is ignored, and reading gives an empty block or null.
    for (const int slot : {-1, 1}) {
        first.SetPropertyBlock(Colored(RED), slot);
        EXPECT_TRUE(first.GetPropertyBlock(slot).IsEmpty());
        EXPECT_EQ(first.OwnMaterial(slot), nullptr);
    }
}

TEST(Materials, RefuseWhatTheirShaderDoesNotHave) {
    // Huge.yaml does exist, so that case is refused for its width and not for a missing file.
    for (const char* yaml : {"_Color: 1", "shader: Nothing", "shader: ../Theme", "{shader: Lit, _Colour: 1}",
                             "{shader: Lit, blend: Wet}", "{shader: Lit, _MainTex: Nowhere}",
                             "{shader: Lit, _MainTex: Huge}", "{shader: Lit, _Color: [1, 2, 3, 4, 5]}"})
        EXPECT_THROW(SpawnYaml("MeshRenderer: {materials: [Bad]}", {{"Bad.yaml", yaml}, {"Huge.yaml", "width: 99999"}}),
                     AssetError)
            << yaml;
}

TEST_F(Shading, TakesAValueFromTheNearestPlaceThatSetsIt) {
    auto& quad = Show("Quad", "shader: Unlit/Texture");
    EXPECT_TRUE(Looks(At(0, 0), Color::White()));
    // From weakest to strongest: the shader's default, the global value, the material, the
    // renderer's block, the block of one slot. Each step sets the next stronger one, and clearing
    // both blocks uncovers the material's red again.
    GlobalProperties().SetColor(COLOR, {1, 1, 0});
    EXPECT_TRUE(Looks(At(0, 0), {1, 1, 0}));
    quad.SharedMaterial()->SetMainColor(RED);
    EXPECT_TRUE(Looks(At(0, 0), RED));
    quad.SetPropertyBlock(Colored(GREEN));
    EXPECT_TRUE(Looks(At(0, 0), GREEN));
    quad.SetPropertyBlock(Colored(BLUE), 0);
    EXPECT_TRUE(Looks(At(0, 0), BLUE));
    quad.ClearPropertyBlock(0);
    quad.ClearPropertyBlock();
    EXPECT_TRUE(Looks(At(0, 0), RED));
}

TEST_F(Shading, DrawsBlocksAndCopiesOfAMaterialTogether) {
    auto& first = Show("Quad", "shader: Unlit/Texture, _Color: [1, 0, 0]");
    const auto copyAt = [&](float x) -> Renderer& {
        auto& copy = first.Owner().Instantiate();
        copy.transform.SetPosition({x, 0, 0});
        return *copy.GetComponent<Renderer>();
    };
    // A colour may differ within one draw call, whether it comes from a block or from a copied
    // material.
    copyAt(-1.2).SetPropertyBlock(Colored(GREEN));
    const auto own = copyAt(1.2).OwnMaterial();
    own->SetMainColor(BLUE);
    EXPECT_EQ(SceneDrawing::Prepare().drawCalls, 1);
    EXPECT_TRUE(Looks(At(-1.2, 0), GREEN));
    EXPECT_TRUE(Looks(At(1.2, 0), BLUE));
    // A different _Intensity does keep the copy out of the shared draw call, so the count goes up
    // to 2.
    own->SetFloat(PropertyIdOf("_Intensity"), 0.5);
    EXPECT_EQ(SceneDrawing::Prepare().drawCalls, 2);
    EXPECT_TRUE(Looks(At(0, 0), RED));
    EXPECT_TRUE(Looks(At(1.2, 0), BLUE * 0.5));
}

TEST_F(Shading, GivesEachPropertyItsEffect) {
    SpawnYaml("Atmosphere: {ambient: [1, 1, 1]}");
    // The blue background shows how much a blend lets through: red at alpha 0.25 gives 0.25 red
    // and 0.75 blue, while additive red at 0.5 leaves blue whole. The cutout cases use alpha 0.4,
    // which falls below the default threshold but above 0.3.
    camera.background = BLUE;
    const std::pair<const char*, Color> cases[] = {
        {"shader: Lit, _Color: [1, 0.5, 0]", {0.8, 0.4, 0}},
        {"shader: Lit, _Color: [0, 0, 0], _EmissionColor: [0, 1, 0]", GREEN},
        {"shader: Lit, _Color: [0, 0, 0], _EmissionColor: [0, 1, 0], _IntroDark: 1", GREEN * 0.5},
        {"shader: Lit, _Color: [0.5, 0.5, 0.5], _AddColor: [1, 0, 0], _Intensity: 0.5", {0.525, 0.2, 0.2}},
        {"shader: Unlit/Texture, _Color: [1, 0, 0], blend: Alpha, _Alpha: 0.25", {0.25, 0, 0.75}},
        {"shader: Unlit/Texture, _Color: [1, 0, 0, 0.5], blend: Additive", {0.5, 0, 1}},
        {"shader: Unlit/Texture, _Color: [1, 0, 0, 0.4], blend: Cutout", BLUE},
        {"shader: Unlit/Texture, _Color: [1, 0, 0, 0.4], blend: Cutout, _Cutoff: 0.3", RED},
        {"shader: Unlit/Texture, cull: Front", BLUE},
        {"shader: Toon, _Color: [0, 0, 0], _EmissionColor: [1, 0, 0]", RED},
        {"shader: Toon, _Color: [1, 0, 0], _ShadeShift: -1, blend: Alpha, _Alpha: 0.5", {0.5, 0, 0.5}},
    };
    for (const auto& [material, expected] : cases) {
        auto& quad = Show("Quad", material);
        EXPECT_TRUE(Looks(At(0, 0), expected)) << material;
        // Removed at once, as the next quad stands in the same place.
        quad.Owner().Destroy();
    }
}

TEST_F(Shading, BlendsFromFarToNear) {
    Show("Quad", "shader: Unlit/Texture, blend: Alpha, _Color: [1, 0, 0, 0.5]", "position: [0, 0, -1]");
    auto& far = Show("Quad", "shader: Unlit/Texture, blend: Alpha, _Color: [0, 1, 0, 0.5]");
    // Red was created first but is nearer, so green is drawn before it: green gives (0, 0.5, 0),
    // and half red over that (0.5, 0.25, 0). With order 1 green comes last, and the result is
    // (0.25, 0.5, 0).
    EXPECT_TRUE(Looks(At(0, 0), {0.5, 0.25, 0}));
    far.OwnMaterial()->state.order = 1;
    EXPECT_TRUE(Looks(At(0, 0), {0.25, 0.5, 0}));
}

TEST_F(Shading, PicksCellsOfASheet) {
    // The first two numbers scale the texture to a quarter of the sheet and the last two move it
    // up by half, to the upper left cell.
    const auto material = Show("Quad", "shader: Unlit/Texture, _MainTex_ST: [0.5, 0.5, 0, 0.5]").SharedMaterial();
    material->SetMainTexture(Quarters());
    EXPECT_TRUE(Looks(At(0, 0), RED));
    material->SetShader(*Shader::Find("Unlit/UVAnimator"));
    material->SetFloat(PropertyIdOf("_FrameRate"), 1);
    StepFrames();
    // The cell shown depends on the time that has already passed, so the test first steps to red,
    // through at most four cells, and then follows the sheet from left to right and top to bottom.
    for (int second = 0; second < 4 && !Looks(At(0, 0), RED); ++second) StepSeconds(1);
    for (const Color next : {GREEN, BLUE, Color::White(), RED}) {
        StepSeconds(1);
        EXPECT_TRUE(Looks(At(0, 0), next));
    }
}

TEST_F(Shading, GivesAToonTwoTonesARimAndAnOutline) {
    // The light shines along positive x, so the left of the ball is lit and the right is in shade.
    SpawnYaml("{rotation: [0, 90, 0], Light: {}, Atmosphere: {ambient: [0, 0, 0]}}");
    camera.background = {0.5, 0.5, 0.5};
    auto& ball = Show("Sphere",
                      "shader: Toon, _Color: [1, 0, 0], _ShadeColor: [0.5, 0, 0], _OutlineColor: [0, 1, 0], "
                      "_OutlineWidth: 0.15",
                      "scale: 2");
    EXPECT_TRUE(Looks(At(-0.4, 0), RED));
    EXPECT_TRUE(Looks(At(0.4, 0), RED * 0.5));
    // The ball's radius is 1 and the outline adds 0.15, so 1.1 is on the outline, outside the ball
    // itself.
    EXPECT_TRUE(Looks(At(0, 1.1), GREEN));
    ball.SharedMaterial()->SetColor(PropertyIdOf("_RimColor"), BLUE);
    EXPECT_GT(At(0, 0.98).b, 0.25);
    EXPECT_LT(At(0, 0).b, 0.02);
    driver.Save("toon");
}

TEST_F(Shading, LightsWithinTheRangeAndConeOfALamp) {
    SpawnYaml("Atmosphere: {ambient: [0, 0, 0]}");
    Show("Quad", "shader: Lit", "scale: 4");
    // The lamp is 2 in front of the wall. The point at 0.7 is atan(0.7 / 2) = 19 degrees off its
    // axis, outside the cone, and is lit once the lamp shines to all sides. The long range keeps
    // falloff out of these checks.
    auto& lamp =
        *SpawnYaml("{position: [0, 0, -2], Light: {kind: Spot, color: [1, 0, 0], range: 100}}").GetComponent<Light>();
    EXPECT_TRUE(Looks(At(0, 0), RED));
    EXPECT_TRUE(Looks(At(0.7, 0), Color::Black()));
    lamp.kind = LightKind::Point;
    EXPECT_GT(At(0.7, 0).r, 0.9);
    lamp.range = 2.5;
    EXPECT_GT(At(0, 0).r, 0.1);
    // The distance to this point is sqrt(4 + 2.56) = 2.56, just beyond the range of 2.5.
    EXPECT_TRUE(Looks(At(1.6, 0), Color::Black()));
}

TEST_F(Shading, MirrorsTheProbe) {
    // The black base colour leaves only the reflection to be seen, which has to be upright and
    // unmirrored.
    Show("Sphere", "shader: Lit, _Color: [0, 0, 0], _Reflection: 1", "scale: 3");
    SceneObject::Create("Probe").AddComponent<ReflectionProbe>().texture = Quarters();
    EXPECT_TRUE(Looks(At(-0.6, 0.6), RED));
    EXPECT_TRUE(Looks(At(0.6, 0.6), GREEN));
}

TEST_F(Shading, TakesShadowsFromCastersOutOfSight) {
    // The light strikes the wall at 45 degrees, so an intensity of 1.414 arrives as 1. A shadow of
    // strength 0.75 leaves 0.25 of it.
    SpawnYaml(
        "{rotation: [0, 45, 0], Light: {intensity: 1.414, shadowStrength: 0.75}, Atmosphere: {ambient: [0, 0, 0]}}");
    Show("Quad", "shader: Lit", "scale: 4", "receivesShadows: true");
    // The light moves as far in x as in z, so from (-3, 1, -4) the shadow lands at (1, 1, 0). At z
    // = -4 the camera sees only 0.4 to each side, so the ball itself is out of view. Its radius is
    // 0.5, which leaves the heights 0.3 and 1.7 lit.
    auto& caster = Show("Sphere", "shader: Toon", "position: [-3, 1, -4]", "castsShadows: true");
    EXPECT_TRUE(Looks(At(1, 1), Color::White() * 0.25));
    for (const float y : {-1.f, 0.3f, 1.7f}) EXPECT_TRUE(Looks(At(1, y), Color::White())) << y;
    caster.castsShadows = false;
    EXPECT_TRUE(Looks(At(1, 1), Color::White()));
}

TEST_F(Shading, FadesIntoTheFogOfTheNewestAtmosphere) {
    Show("Quad", "shader: Unlit/Texture, _Color: [1, 0, 0]");
    auto& venue = SpawnYaml("Atmosphere: {fog: {color: [0, 0, 1], start: 4, end: 8, density: 0.3}}");
    // The quad is 5 away from the camera. Linear fog leaves (8 - 5) / (8 - 4) = 0.75 of it; the
    // exponential modes use 0.3 * 5 = 1.5, taken as it is or squared.
    const std::pair<FogMode, float> cases[] = {{FogMode::None, 1},
                                               {FogMode::Linear, 0.75},
                                               {FogMode::Exponential, std::exp(-1.5)},
                                               {FogMode::ExponentialSquared, std::exp(-2.25)}};
    for (const auto& [mode, clearness] : cases) {
        Fog::Current().mode = mode;
        EXPECT_TRUE(Looks(At(0, 0), Lerp(BLUE, RED, clearness), 0.01)) << static_cast<int>(mode);
    }
    venue.Destroy();
    EXPECT_TRUE(Looks(At(0, 0), RED));
}

TEST_F(Shading, LetsOnlyWhatEmitsGlow) {
    const auto lamp = Show("Quad", "shader: Lit, _Color: [0, 0, 0], _EmissionColor: [0, 1, 0]", "position: [-1, 0, 0]")
                          .SharedMaterial();
    Show("Quad", "shader: Unlit/Texture, _Color: [1, 0, 0]", "position: [1, 0, 0]");
    // The quad ends at y = 0.5, so light at 0.6 can only have spilled over from it. The unlit red
    // quad is as bright but emits nothing, and so has no halo.
    EXPECT_EQ(At(-1, 0.6).g, 0);
    SpawnYaml("PostProcessVolume: {}");
    EXPECT_GT(At(-1, 0.6).g, 0.1);
    EXPECT_EQ(At(1, 0.6).r, 0);
    driver.Save("glow");
    lamp->isEmissive = false;
    EXPECT_TRUE(Looks(At(-1, 0), Color::Black()));
}

TEST_F(Shading, CompilesNothingMoreAfterTheWarmUp) {
    SpawnYaml("{position: [0, 0, -1], Light: {kind: Point}}");
    ShaderVariantCollection collection;
    // The name is pasted into the YAML, so an entry can carry a property as well: the outline
    // width makes the toon need its outline shader too.
    for (const char* shader : {"Lit", "Toon, _OutlineWidth: 0.01", "Unlit/Texture", "Unlit/UVAnimator", "Sprite",
                               "Beam", "MetaBallShadow", "Crowd/Figure", "Crowd/Animated", "Crowd/Sea"})
        collection.materials.push_back(Show("Quad", std::string("shader: ") + shader).SharedMaterial());
    // The same materials again, for the shaders that draw them on skinned meshes.
    collection.skinnedMaterials = collection.materials;
    collection.WarmUp();
    // Counted after the warm-up and before the first picture, so anything compiled while drawing
    // would show as a difference.
    const int compiled = SceneDrawing::CompiledShaderCount();
    driver.Capture();
    EXPECT_EQ(SceneDrawing::CompiledShaderCount(), compiled);
}

}  // namespace
}  // namespace selvik
