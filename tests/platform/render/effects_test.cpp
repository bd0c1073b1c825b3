/*
 * Checks particles, beams, sprites, world text, blob shadows and the crowd shaders, mostly by
 * rendering them and measuring colours. At samples the picture at a world point, and Share gives
 * the part of the picture whose pixels satisfy a predicate, which suits shapes whose exact pixels
 * are not known. SceneDrawing::Prepare reports renderers and draw calls for the tests on culling
 * and batching. The tests that need no picture use plain TEST instead of the Studio fixture.
 */
#include "platform/render/renderers/light_beam.h"
#include "platform/render/renderers/particle_system.h"
#include "platform/render/renderers/sprite_renderer.h"
#include "platform/render/renderers/world_text.h"
#include "studio.h"

namespace selvik {
namespace {

using Effects = Studio;

// Both channels are tested, so white and yellow count neither as red nor as green.
bool IsRed(Color color) { return color.r > 0.5 && color.g < 0.4; }
bool IsGreen(Color color) { return color.g > 0.5 && color.r < 0.4; }

// Writes to the shared material, so whatever else uses that material changes too.
void Set(Renderer& renderer, const char* property, float value) {
    renderer.SharedMaterial()->SetFloat(PropertyIdOf(property), value);
}

TEST(Particles, ReachTheSamePlaceByPlayingOrBySeeking) {
    auto& played = *SpawnYaml(
                        "ParticleSystem: {loops: false, duration: 1, startDelay: 0.5, rate: 10, burst: 5, "
                        "lifetime: 2, speed: [1, 3], gravity: [0, -1, 0], drag: 0.5}")
                        .GetComponent<ParticleSystem>();
    // Copied before any time has passed, so both systems start alike. Their speeds are spread
    // between 1 and 3, and the positions can agree only if both draw the same values.
    auto& sought = *played.Owner().Instantiate().GetComponent<ParticleSystem>();
    sought.Simulate(0.4);
    EXPECT_TRUE(sought.Particles().empty());
    sought.Simulate(2);
    StepFrames(120);
    EXPECT_FALSE(sought.IsPlaying());
    // Ten a second for one second and a burst of five make 15. None has died yet: the first is
    // born at 0.5 and lives for 2.
    ASSERT_EQ(played.Particles().size(), 15);
    ASSERT_EQ(sought.Particles().size(), 15);
    for (int i = 0; i < 15; ++i)
        EXPECT_LT(distance(played.Particles()[i].position, sought.Particles()[i].position), 0.05);

    sought.Play();
    // Play goes on from the time that was sought. The last particle is born by 1.5 and dies by
    // 3.5, so 1.6 seconds after 2 the system is empty and stops by itself.
    StepSeconds(1.6);
    EXPECT_TRUE(sought.IsStopped());
    EXPECT_TRUE(sought.Particles().empty());
}

TEST(Particles, StayBoundedWhateverAFileAsksFor) {
    // Numbers that break simple counting: 1e30 particles a second exceed any integer, a duration
    // of 0 leaves no time to emit in, and rate and time may be negative. The limit on particles
    // has to hold for all of these.
    for (const char* fields :
         {"rate: 1e30, lifetime: 1e30", "burst: 2000000000, duration: 0", "rate: -1, lifetime: 0"}) {
        auto& system = *SpawnYaml(fmt::format("ParticleSystem: {{{}}}", fields)).GetComponent<ParticleSystem>();
        for (const float seconds : {1e8f, 1e30f, -1.f}) {
            system.Simulate(seconds);
            EXPECT_LE(system.Particles().size(), ParticleSystem::MAX_PARTICLES) << fields;
        }
    }
}

TEST_F(Effects, ParticlesFlyForwardAndFaceTheCamera) {
    // A quarter turn about the vertical points forward along x. With no spread, the single
    // particle is at x = 1 after one second.
    auto& system = *SpawnYaml(
                        "{rotation: [0, 90, 0], ParticleSystem: {rate: 0, burst: 1, spread: 0, size: 0.5, "
                        "colors: [[0, 1, 0]]}}")
                        .GetComponent<ParticleSystem>();
    system.Simulate(1);
    EXPECT_TRUE(Looks(At(1, 0), GREEN));
    system.Stop();
    EXPECT_TRUE(Looks(At(1, 0), Color::Black()));
}

TEST_F(Effects, ABeamFadesAlongAndAcross) {
    // The beam starts at y = 2 and points straight down. Its half angle is 20 degrees, so at y = 0
    // it reaches 2 * tan(20) = 0.73 to each side: 0.6 is inside but faint, 1 is outside.
    auto& beam =
        *SpawnYaml("{position: [0, 2, 0], rotation: [90, 0, 0], LightBeam: {length: 4, angle: 40, color: [0, 1, 0]}}")
             .GetComponent<LightBeam>();
    driver.Save("beam");
    EXPECT_GT(At(0, 1.5).g, At(0, 0).g + 0.1);
    EXPECT_GT(At(0, 0).g, At(0.6, 0).g + 0.05);
    EXPECT_TRUE(Looks(At(1, 0), Color::Black()));
    beam.color = Color::Black();
    // A black beam would add nothing to the picture, so no draw call is spent on it.
    EXPECT_EQ(SceneDrawing::Prepare().drawCalls, 0);
}

TEST_F(Effects, SpritesAndNamePlatesAreDrawnFromBothSides) {
    auto& sprite = *SpawnYaml("{position: [0, -1, 0], rotation: [0, 180, 0], SpriteRenderer: {color: [1, 1, 1, 0.5]}}")
                        .GetComponent<SpriteRenderer>();
    sprite.sprite = std::make_shared<Sprite>(Quarters());
    // Seen from behind, left and right are exchanged: the upper right shows the red quarter and
    // not the green one. Half alpha over black halves the colour.
    EXPECT_TRUE(Looks(At(0.25, -0.75), RED * 0.5));
    sprite.SetEnabled(false);

    // The object is turned edge-on, so the sign can be read only because it faces the camera.
    auto& plate =
        SpawnYaml("{rotation: [0, 90, 0], WorldText: {text: 上, size: 2, color: [0, 1, 0], facesCamera: true}}");
    SpawnYaml("{position: [0, 1.5, 0], WorldText: {text: ひかり Luna ♪, size: 0.4}}");
    driver.Save("text");
    // Only the long stroke at the foot reaches to the left.
    EXPECT_TRUE(IsGreen(At(-0.7, -0.72)));
    EXPECT_FALSE(IsGreen(At(-0.7, 0.72)));
    // Two texts with different characters, sizes and colours still share one draw call.
    EXPECT_EQ(SceneDrawing::Prepare().drawCalls, 1);
    plate.GetComponent<WorldText>()->text = "";
    EXPECT_EQ(Share(IsGreen), 0);
}

TEST_F(Effects, ALabelThatTheEdgeWouldCutIsLeftOutWhole) {
    // The view reaches two metres to each side of the origin.
    auto& label = *SpawnYaml("{WorldText: {text: みかづき, size: 0.2, facesCamera: true, hidesWhenCut: true}}")
                       .GetComponent<WorldText>();
    const auto isDrawn = [] { return SceneDrawing::Prepare().renderers == 1; };
    // Four characters of size 0.2 are about 0.8 wide. At 1.5 the label ends near 1.9 and fits; at
    // -1.95 its middle is still in view but its left end is not, so the whole label goes.
    for (const auto& [x, drawn] : {std::pair(0.f, true), {1.5f, true}, {-2.f, false}, {2.f, false}, {-1.95f, false}}) {
        label.GetTransform().SetPosition({x, 0, 0});
        EXPECT_EQ(isDrawn(), drawn) << "at " << x;
    }
    // A sign in the scene is drawn as far as it is seen.
    label.hidesWhenCut = false;
    EXPECT_TRUE(isDrawn());
}

TEST_F(Effects, TheBlobShadowGathersAroundItsPoints) {
    camera.background = Color::White();
    camera.GetTransform().SetPosition({0, 5, 0});
    camera.GetTransform().SetRotation(AngleAxis(90, RIGHT));
    // Each entry of _UVs is a point on the plane, and _UVLength says how many of them count. On a
    // plane 2 wide, u = 0.6 is at x = (0.6 - 0.5) * 2 = 0.2 and v = 0.7 at z = 0.4, so the second
    // spot stays light until the length is 2.
    auto& blob =
        Show("Plane", "shader: MetaBallShadow, _UVLength: 1, _UVs: [[0.6, 0.5, 0, 0], [0.5, 0.7, 0, 0]]", "scale: 2");
    const auto darkness = [&](float x, float z) { return 1 - At({x, 0, z}).g; };
    EXPECT_GT(darkness(0.2, 0), 0.4);
    EXPECT_LT(darkness(0, 0.4), 0.1);
    Set(blob, "_UVLength", 2);
    const float full = darkness(0, 0.4);
    EXPECT_GT(full, 0.4);
    driver.Save("blob");
    for (const auto& [property, value] :
         {std::pair("_Darkness", 0.5f), {"_Scale", 0.005f}, {"_Cutoff", 1.f}, {"_Clamp", 1.f}}) {
        // A fresh block for each property replaces the one before, so each effect is measured
        // alone against the full shadow.
        PropertyBlock block;
        block.SetFloat(PropertyIdOf(property), value);
        blob.SetPropertyBlock(block);
        EXPECT_LT(darkness(0, 0.4), full - 0.1) << property;
    }
}

TEST_F(Effects, AFanSwingsByTheCrowdsClockAndShowsItsIcon) {
    auto& fan = Show("NamedFan", "shader: Crowd/Animated, _MainColor: [0, 0, 0], _EmissionColor: [1, 0, 0]",
                     "position: [0, -2, 0], rotation: [0, 60, 0], scale: 2.2");
    const auto pictureAt = [&](float time) {
        GlobalProperties().SetFloat(PropertyIdOf("_AudienceGameTime"), time);
        return driver.Capture().rgba;
    };
    EXPECT_GT(Share(IsRed), 0.001);
    // Without _Loop the clock has no effect, and the two pictures are equal byte for byte.
    EXPECT_TRUE(pictureAt(0) == pictureAt(0.5));
    Set(fan, "_Loop", 1);
    const auto swung = pictureAt(0.5);
    EXPECT_FALSE(pictureAt(0) == swung);
    Set(fan, "_OffsetTime", 0.5);
    // With an offset of 0.5, time 1 shows what time 0.5 showed without it.
    EXPECT_TRUE(pictureAt(1) == swung);

    EXPECT_EQ(Share(IsGreen), 0);
    fan.SharedMaterial()->SetTexture(PropertyIdOf("_SubTex"), Quarters());
    EXPECT_GT(Share(IsGreen), 0.0005);
    driver.Save("fan");
    fan.SharedMaterial()->state.blend = Blend::Alpha;
    Set(fan, "_Alpha", 0);
    EXPECT_EQ(Share(IsRed), 0);
}

TEST_F(Effects, TheSeaOfPenlightsShowsItsSharesAndSwings) {
    auto& sea = Show("PenlightSea",
                     "shader: Crowd/Sea, _Size: 0.2, _Color2: [1, 0, 0], _Color2Rate: 0.75, _Color7: [0, 1, 0], "
                     "_Color7Rate: 0.25",
                     "rotation: [-80, 0, 0], scale: 3.5");
    driver.Save("sea");
    // The two rates are 0.75 and 0.25, so a quarter of the coloured pixels should be green. The
    // tolerance allows for a finite number of lights that overlap.
    EXPECT_NEAR(Share(IsGreen) / (Share(IsRed) + Share(IsGreen)), 0.25, 0.05);
    const auto before = driver.Capture().rgba;
    Set(sea, "_MotionTime", 0.5);
    EXPECT_FALSE(driver.Capture().rgba == before);
}

TEST_F(Effects, AConcertIsDarkWithBrightLights) {
    Screen::Resize({1004, 540});
    // The concert is filmed by a camera of its own, so the fixture's camera must not draw as well.
    camera.SetEnabled(false);
    BuildConcert(100);
    StepSeconds(4);
    driver.Save("concert");
    EXPECT_GT(Share([](Color color) { return Brightness(color) < 0.3; }), 0.5);
    EXPECT_GT(Share([](Color color) { return Brightness(color) > 0.6; }), 0.02);
}

TEST(Crowds, TakeNoMoreDrawCallsAsTheyGrow) {
    auto& small = BuildConcert(100);
    const DrawCounts few = SceneDrawing::Prepare();
    // The small concert has to go first, or its renderers would be counted with those of the large
    // one.
    small.Destroy();
    BuildConcert(700);
    const DrawCounts many = SceneDrawing::Prepare();
    EXPECT_GT(many.renderers, few.renderers * 4);
    EXPECT_EQ(many.drawCalls, few.drawCalls);
}

}  // namespace
}  // namespace selvik
