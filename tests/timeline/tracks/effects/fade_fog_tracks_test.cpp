#include "platform/render/view/atmosphere.h"
#include "platform/timeline/director.h"
#include "presentation/lights/image_fader.h"
#include "support/frames.h"
#include "support/log_capture.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/with_layers.h"
#include "timeline/tracks/effects/effect_tracks.h"

namespace selvik {
namespace {

struct FadeAndFogTracks : WithLayers {
    SceneFiles files{{
        {"Fades.yaml", R"(
tracks:
  - kind: FadeTrack
    name: Fade
    clips:
      - {start: 10, duration: 5, Mode: FadeOut, Color: [1, 0, 0, 0.8], Duration: 1}
      - {start: 20, duration: 2, Mode: FadeIn, Color: [0, 0, 1, 1], Duration: 1}
      - {start: 30, duration: 2, Mode: FadeOut, Duration: 0}
)"},
        {"Fogs.yaml", R"(
tracks:
  - kind: FogTrack
    name: Fog
    fogMode: Linear
    clips:
      - start: 10
        duration: 10
        startFogParam: {Color: [1, 0, 0, 1], LinearParam: {Start: 0, End: 100}}
        endFogParam: {Color: [0, 0, 1, 1], LinearParam: {Start: 10, End: 200}}
)"},
        {"BadFog.yaml", R"(
tracks:
  - kind: FogTrack
    name: Fog
    clips:
      - {start: 0, duration: 10, startFogParam: {Color: [1, 0, 0, 1]}, endFogParam: {Color: [1, 0, 0, 1]}}
)"},
        {"Stage.yaml", R"(
Director: {timeline: Fades}
Atmosphere: {fog: {mode: Exponential, color: [0.2, 0.3, 0.4, 1], start: 1, end: 2, density: 0.05}}
)"},
    }};
    ImageFader& fader =
        *AssetStore::BuiltIn().Load<Template>("Prefabs/ImageFader")->Instantiate().GetComponent<ImageFader>();
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();

    void Play(const std::string& timeline) { director.SetTimeline(files.Load<Timeline>(timeline)); }

    /// What the overlay shows once the frame that follows the evaluation has ended.
    Color Shown(double time) {
        director.SetTime(time);
        director.Evaluate();
        StepFrames();
        return fader.OverlayColor();
    }
};

TEST_F(FadeAndFogTracks, FadeDarkensOverItsDurationAndHoldsToTheClipsEnd) {
    Play("Fades");
    const struct {
        double time;
        float alpha;
    } cases[] = {
        {10, 0},      {10.25, 0.2f}, {10.5, 0.4f}, {11, 0.8f}, {14.9, 0.8f},  // rises over 1 s, holds for 4
        {17, 0.8f},                                                           // between clips nothing is written
        {20.5, 0.5f}, {21.5, 0},                                              // a fade in clears over its duration
        {30, 1},                                                              // a fade of no length is over at once
    };
    for (const auto& each : cases) EXPECT_NEAR(Shown(each.time).a, each.alpha, 1e-4) << each.time;
    ExpectColor(Shown(10.5), {1, 0, 0, 0.4f}, 10.5);
    director.Stop();
    StepFrames();
    EXPECT_EQ(fader.OverlayColor().a, 0) << "the stop clears the overlay";
}

TEST_F(FadeAndFogTracks, FadeStartedAfterEndedClipsShowsWhatTheLastOneLeft) {
    Play("Fades");
    // The fade out ended last at 15 s: its full colour.
    ExpectColor(Shown(18), {1, 0, 0, 0.8f}, 18);
    director.Stop();

    // The fade in ended last at 22 s: clear, whatever the overlay showed.
    fader.SetColor(Color::Black());
    StepFrames();
    EXPECT_EQ(Shown(25).a, 0);
    director.Stop();

    // Nothing has ended yet: the overlay is left as it is.
    fader.SetColor(Color::Black());
    StepFrames();
    EXPECT_EQ(Shown(5).a, 1);
}

TEST_F(FadeAndFogTracks, FogSnapsToItsEndSettingsNearTheClipsEndsAndComesBackAtStop) {
    Play("Fogs");
    auto& fog = Fog::Current();
    const struct {
        double time;
        Color color;
        float start, end;
    } cases[] = {
        {10.05, {1, 0, 0, 1}, 0, 100},     // 0.5 %: the start setting exactly
        {15, {0.5f, 0, 0.5f, 1}, 5, 150},  // half way
        {19.95, {0, 0, 1, 1}, 10, 200},    // 99.5 %: the end setting exactly
    };
    for (const auto& each : cases) {
        director.SetTime(each.time);
        director.Evaluate();
        EXPECT_EQ(fog.mode, FogMode::Linear);
        ExpectColor(fog.color, each.color, each.time);
        EXPECT_FLOAT_EQ(fog.start, each.start) << each.time;
        EXPECT_FLOAT_EQ(fog.end, each.end) << each.time;
    }
    director.Stop();
    EXPECT_EQ(fog.mode, FogMode::Exponential);
    ExpectColor(fog.color, {0.2f, 0.3f, 0.4f, 1}, -1);
    EXPECT_FLOAT_EQ(fog.density, 0.05f);
    // The linear distances too, which the venue's own mode does not use, for whoever turns linear fog on later.
    EXPECT_FLOAT_EQ(fog.start, 1);
    EXPECT_FLOAT_EQ(fog.end, 2);

    // A play that starts after the clip shows its end setting from the first frame.
    director.SetTime(25);
    director.Evaluate();
    ExpectColor(fog.color, {0, 0, 1, 1}, 25);
    EXPECT_FLOAT_EQ(fog.end, 200);
}

TEST_F(FadeAndFogTracks, FogStoppedBeforeItsFirstFrameLeavesTheFogAlone) {
    Play("Fogs");
    director.Play();
    director.Stop();
    const auto& fog = Fog::Current();
    EXPECT_EQ(fog.mode, FogMode::Exponential);
    ExpectColor(fog.color, {0.2f, 0.3f, 0.4f, 1}, 0);
    EXPECT_FLOAT_EQ(fog.density, 0.05f);
}

TEST_F(FadeAndFogTracks, FogWithoutAModeWarnsAndStaysInert) {
    const LogCapture log;
    Play("BadFog");
    director.SetTime(5);
    director.Evaluate();
    director.Stop();
    EXPECT_THAT(log.Lines(), testing::Contains(testing::HasSubstr(
                                 "FogModeが正常に設定されていません。FogTrackのInspectorで設定お願いします。")));
    EXPECT_EQ(Fog::Current().mode, FogMode::Exponential);
    ExpectColor(Fog::Current().color, {0.2f, 0.3f, 0.4f, 1}, 5);
}

}  // namespace
}  // namespace selvik
