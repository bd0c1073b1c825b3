/*
 * Drives three kinds of effect track through a director and checks the particles, meter scales and
 * shadows they leave behind. Most tests jump to a time and evaluate once, so results depend on the
 * director's time and not on frames passed; the particle test that plays on time steps real frames
 * instead. One fixture stage holds the targets of all three tracks, and their clips lie at
 * separate times so that each can be tried alone. Two smaller stages cover a timeline with its own
 * frame rate and a shadow track that lists no costumes.
 */
#include <numeric>

#include "core/content/core_share_asset_loader.h"
#include "platform/render/renderers/particle_system.h"
#include "platform/timeline/director.h"
#include "presentation/avatar/shadows/meta_ball_shadow.h"
#include "presentation/scenery/sound_meters.h"
#include "support/frames.h"
#include "support/scene_files.h"
#include "support/with_layers.h"
#include "timeline/tracks/effects/effect_tracks.h"

namespace selvik {
namespace {

struct ParticleSpectrumAndShadowTracks : WithLayers {
    // The sparks emit 20 a second for 1 s and each lives 1 s, so their span is 1 s.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: ParticleSystemTrack
    name: Sparks
    clips: [{start: 2, duration: 6}]
  - kind: LoadSpectrumTrack
    name: Meter
    targetObjectName: Meter
    clips: [{start: 10, duration: 4, FileName: Song.txt}, {start: 16, duration: 1}]
  - kind: MetaBallShadowTrack
    name: Shadows
    costumeNameList: [LunaStage]
    clips: [{start: 20, duration: 3, easeIn: 1, color: [1, 0, 0, 1], darkness: 0.2}]
)"},
        {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {Sparks: Sparks}}
children:
  - name: Sparks
    children:
      - {name: Burst, ParticleSystem: {loops: false, duration: 1, rate: 20, lifetime: 1}}
  - {name: Meter, SpectrumScaler: {diff: 2}}
  - {name: AkariStage, tag: Avatar, MetaBallShadow: {color: [0, 0, 0, 1], darkness: 1}}
  - {name: LunaStage, tag: Avatar, MetaBallShadow: {color: [0, 0, 1, 1], darkness: 0.7}}
)"},
        {"ShowAt30.yaml", R"(
frameRate: 30
tracks:
  - {kind: LoadSpectrumTrack, name: Meter, targetObjectName: SlowMeter, clips: [{start: 0, duration: 4, FileName: Song.txt}]}
)"},
        {"Duo.yaml", R"(
tracks:
  - kind: MetaBallShadowTrack
    clips: [{start: 0, duration: 3, easeIn: 1, easeOut: 1, color: [1, 0, 0, 1], darkness: 0.2}]
)"},
        {"DuoStage.yaml", R"(
Director: {timeline: Duo}
children:
  - {name: AkariStage, tag: Avatar, MetaBallShadow: {color: [0, 0, 0, 1], darkness: 1}}
  - {name: LunaStage, tag: Avatar, MetaBallShadow: {color: [0, 0, 1, 1], darkness: 0.7}}
)"},
        {"SlowStage.yaml", R"(
Director: {timeline: ShowAt30}
children:
  - {name: SlowMeter, SpectrumScaler: {diff: 1}}
)"},
    }};
    // A member only so that its initializer installs the loader before the stage below is spawned.
    // Each value equals its index, so a meter's scale divided by its diff tells which frame was
    // read. The 300 values outlast the 240 frames of a 4 s clip at 60 a second. Any other file
    // name gives no spectrum.
    bool spectrum = [] {
        CoreShareAssetLoader::LoadSpectrumDelegate = [](const std::string&, const std::string& fileName) {
            if (fileName != "Song.txt") return std::optional<std::vector<float>>();
            std::vector<float> values(300);
            std::iota(values.begin(), values.end(), 0.f);
            return std::optional(values);
        };
        return true;
    }();
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();
    SceneObject& sparks = *stage.Find("Sparks");
    ParticleSystem& burst = *stage.Find("Sparks/Burst")->GetComponent<ParticleSystem>();

    // The delegate is static and would otherwise still answer in tests that run after this one.
    ~ParticleSpectrumAndShadowTracks() override { CoreShareAssetLoader::LoadSpectrumDelegate = nullptr; }

    // Jumps and evaluates without stepping a frame.
    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(ParticleSpectrumAndShadowTracks, ParticlesShowTheClipsTimeAfterEverySeekAndClearOnceALateStartIsOver) {
    Show(1);
    EXPECT_FALSE(sparks.IsActiveSelf()) << "hidden outside its clips";
    EXPECT_FALSE(burst.playsOnEnable);

    // 0.925 s in, 19 sparks have left; a seek back to 0.325 s shows the 7 of that time.
    Show(2.925);
    // 0.925 s at 20 a second is 18.5 intervals, so with the first spark at 0 there are 19. The
    // times tried fall midway between two sparks, so that rounding cannot tip a count.
    EXPECT_TRUE(sparks.IsActiveSelf());
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.Particles().size(), 19u);
    Show(2.325);
    EXPECT_EQ(burst.Particles().size(), 7u);

    // Started late, it is cleared once its span has passed.
    Show(4);
    EXPECT_TRUE(burst.IsStopped());
    EXPECT_TRUE(burst.Particles().empty());

    // A seek back into the span plays it again, and so does a replay after a stop.
    Show(2.525);
    // 0.525 s is 10.5 intervals, hence 11 sparks, both here and after the stop below.
    EXPECT_EQ(burst.Particles().size(), 11u);
    director.Stop();
    EXPECT_TRUE(burst.IsStopped());
    Show(1);
    Show(2.525);
    EXPECT_TRUE(burst.IsPlaying());
    EXPECT_EQ(burst.Particles().size(), 11u);
}

TEST_F(ParticleSpectrumAndShadowTracks, ParticlesStartedOnTimeRunOnAndFinishByThemselves) {
    director.Play();
    EXPECT_TRUE(StepUntil([&] { return director.Time() >= 2.05; }, 5));
    EXPECT_TRUE(burst.IsPlaying());
    // This ends near 4.55 s, past the 2 s it takes to emit for 1 s and let the last spark die, yet
    // inside the clip, which runs to 8 s. The object therefore stays active while its system has
    // finished.
    StepSeconds(2.5);
    EXPECT_TRUE(sparks.IsActiveSelf());
    EXPECT_FALSE(burst.IsPlaying()) << "a system that does not loop ends by itself";
    EXPECT_TRUE(burst.Particles().empty());
}

TEST_F(ParticleSpectrumAndShadowTracks, SpectrumLoadsAtStartScalesByFrameAndGoesToZeroAtStop) {
    auto& meter = stage.Find("Meter")->transform;
    Show(11);
    EXPECT_EQ(meter.LocalScale(), Vec3(1)) << "the file is loaded only when the graph starts";
    director.Stop();

    director.Play();
    // The frame is the time into the clip times 60, rounded down, and the meter's diff of 2
    // doubles the value. At 10.51 s, 0.51 * 60 = 30.6 reads frame 30 and gives 60; at 13.99 s,
    // 239.4 reads 239 and gives 478.
    const struct {
        double time;
        float scale;
    } cases[] = {{10, 0}, {10.51, 30 * 2}, {11, 60 * 2}, {13.99, 239 * 2}};
    for (const auto& each : cases) {
        Show(each.time);
        EXPECT_FLOAT_EQ(meter.LocalScale().x, each.scale) << each.time;
    }
    Show(15);
    EXPECT_FLOAT_EQ(meter.LocalScale().x, 239 * 2) << "between clips the scale stays";
    director.Stop();
    EXPECT_EQ(meter.LocalScale(), Vec3(0));
}

TEST_F(ParticleSpectrumAndShadowTracks, SpectrumCountsTheFramesOfTheTimelinesOwnRate) {
    auto& slow = files.Spawn("SlowStage");
    auto& player = *slow.GetComponent<Director>();
    player.Play();
    player.SetTime(1.5);
    player.Evaluate();
    // 1.5 s at this timeline's 30 frames a second is frame 45, and a diff of 1 leaves it as it is.
    // At 60 a second it would be 90.
    EXPECT_FLOAT_EQ(slow.Find("SlowMeter")->transform.LocalScale().x, 45);
}

TEST_F(ParticleSpectrumAndShadowTracks, ShadowsBlendWithADefaultThatTakesOthersValues) {
    auto& akari = *stage.Find("AkariStage")->GetComponent<MetaBallShadow>();
    auto& luna = *stage.Find("LunaStage")->GetComponent<MetaBallShadow>();
    // The clip eases in over 1 s, so at 20.5 s it weighs 0.5 and the shadow's own values fill the
    // rest: darkness is 0.5 * 0.2 + 0.5 * 1 = 0.6.
    const struct {
        double time;
        Color color;
        float darkness;
    } cases[] = {
        {19, {0, 0, 0, 1}, 1},          // no clip: its own values
        {20.5, {0.5f, 0, 0, 1}, 0.6f},  // half weight
        {21.5, {1, 0, 0, 1}, 0.2f},     // the clip in full
        {24, {0, 0, 0, 1}, 1},          // after it, its own values again
    };
    for (const auto& each : cases) {
        Show(each.time);
        EXPECT_NEAR(akari.color.r, each.color.r, 1e-4) << each.time;
        EXPECT_NEAR(akari.color.a, each.color.a, 1e-4) << each.time;
        EXPECT_NEAR(akari.darkness, each.darkness, 1e-4) << each.time;
    }
    // A darkness someone else sets becomes the default from the next frame on.
    akari.darkness = 0.5f;
    // No clip is active here, so this evaluation can take the new darkness as the shadow's own
    // before the seek back into the ease.
    Show(24.5);
    EXPECT_FLOAT_EQ(akari.darkness, 0.5f);
    Show(20.5);
    EXPECT_NEAR(akari.darkness, 0.5f * 0.2f + 0.5f * 0.5f, 1e-4);

    // The listed costume is left alone, and nothing goes back at the stop.
    EXPECT_EQ(luna.color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(luna.darkness, 0.7f);
    director.Stop();
    // The stop comes at half weight, and the blended 0.1 + 0.25 = 0.35 remains.
    EXPECT_NEAR(akari.darkness, 0.35f, 1e-4);
}

// Each shadow blends with its own values through the eases, and has them again once the clip is over.
TEST_F(ParticleSpectrumAndShadowTracks, EveryShadowKeepsItsOwnDefaultThroughTheEases) {
    // The fixture's stage has avatars with the same names and tag, so it goes before the duo is
    // spawned.
    stage.Destroy();
    auto& duo = files.Spawn("DuoStage");
    auto& play = *duo.GetComponent<Director>();
    auto& akari = *duo.Find("AkariStage")->GetComponent<MetaBallShadow>();
    auto& luna = *duo.Find("LunaStage")->GetComponent<MetaBallShadow>();
    // The steps cross the ease in (0 to 1 s), the full weight and the ease out (2 to 3 s), then
    // pass the end. Had a blended value been taken for a default on the way, the shadows would not
    // come back to their own values. 0.25 adds up exactly in binary, so 4 is reached.
    for (double time = 0; time <= 4; time += 0.25) {
        play.SetTime(time);
        play.Evaluate();
    }
    EXPECT_EQ(akari.color, (Color{0, 0, 0, 1}));
    EXPECT_FLOAT_EQ(akari.darkness, 1);
    EXPECT_EQ(luna.color, (Color{0, 0, 1, 1}));
    EXPECT_FLOAT_EQ(luna.darkness, 0.7f);
    play.SetTime(0.5);
    play.Evaluate();
    EXPECT_NEAR(luna.color.b, 0.5f, 1e-4);
    // Half of her own 0.7 and half of the clip's 0.2 make 0.45; the other avatar's default of 1
    // would give 0.6.
    EXPECT_NEAR(luna.darkness, 0.45f, 1e-4);
}

}  // namespace
}  // namespace selvik
