/*
 * Checks how a light track and a tempo track mix clip values with what their targets already hold.
 * The fixture binds both targets to one director, and Show jumps that director to a time and
 * evaluates it without playing. The two differ in how they treat the target's own value: the light
 * gets it back when the graph stops, while the tempo keeps the last blend.
 */
#include "timeline/tracks/lights/light_tracks.h"

#include "platform/render/view/light.h"
#include "platform/timeline/director.h"
#include "presentation/beat/beat_per_minute.h"
#include "support/frames.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

struct LightTracks : WithLayers {
    // The first clip eases in over 1 to 2 s and cross-fades into the second over 3 to 4 s.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: LightTrack
    name: Lamp
    clips:
      - {start: 1, duration: 3, easeIn: 1, color: [1, 0, 0, 1], intensity: 3}
      - {start: 3, duration: 2, color: [0, 1, 0, 1], intensity: 5}
  - kind: BeatPerMinuteTrack
    name: Clock
    clips:
      - {start: 1, duration: 3, easeIn: 1, _bpm: 200}
      - {start: 3, duration: 2, _bpm: 100}
      - {start: 7, duration: 1, _bpm: 90}
)"},
        {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {Lamp: Lamp, Clock: Clock}}
children:
  - {name: Lamp, Light: {color: [0, 0, 1, 1], intensity: 1}}
  - {name: Clock, BeatPerMinute: {_bpm: 120}}
)"},
        {"Loose.yaml", R"(
Director: {timeline: Show}
children:
  - {name: Lamp, Light: {color: [0, 0, 1, 1], intensity: 1}}
  - {name: Clock, BeatPerMinute: {_bpm: 120}}
)"},
    }};
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();
    Light& light = *stage.Find("Lamp")->GetComponent<Light>();
    Tamber::BeatPerMinute& clock = *stage.Find("Clock")->GetComponent<Tamber::BeatPerMinute>();

    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(LightTracks, LightBlendsWithItsOwnValuesAndGetsThemBackAtStop) {
    // At 1.6 the intensity is 0.6 * 3 + 0.4 * 1 = 2.2. At 3.5 it is 0.5 * 3 + 0.5 * 5 = 4, with
    // nothing of the light's own in it.
    const struct {
        double time;
        Color color;
        float intensity;
    } cases[] = {
        {0.5, {0, 0, 1, 1}, 1},                                 // before any clip: its own values
        {1.6, {0.6f, 0, 0.4f, 1}, 2.2f},                        // weight 0.6 keeps 40 % of its own
        {2.5, {1, 0, 0, 1}, 3},                                 // the first clip in full
        {3.5, {0.5f, 0.5f, 0, 1}, 4},                           // half way through the cross-fade
        {4.5, {0, 1, 0, 1}, 5},          {6, {0, 0, 1, 1}, 1},  // after the clips
    };
    for (const auto& each : cases) {
        Show(each.time);
        ExpectColor(light.color, each.color, each.time);
        EXPECT_NEAR(light.intensity, each.intensity, 1e-4) << each.time;
    }
    // Goes back inside a clip, since the last case already left the light at its own values and
    // Stop would have nothing to undo.
    Show(2.5);
    director.Stop();
    ExpectColor(light.color, {0, 0, 1, 1}, -1);
    EXPECT_FLOAT_EQ(light.intensity, 1);

    // The next play takes the light's values afresh.
    light.intensity = 2;
    Show(1.5);
    // This is 2.5; had the track kept the earlier value of 1, it would be 2.
    EXPECT_NEAR(light.intensity, 0.5f * 3 + 0.5f * 2, 1e-4);
    director.Stop();
    EXPECT_FLOAT_EQ(light.intensity, 2);
}

TEST_F(LightTracks, LightTrackOnAPlayingDirectorFollowsTheClock) {
    director.Play();
    StepSeconds(2.5);
    ExpectColor(light.color, {1, 0, 0, 1}, 2.5);
    // The tempo track's last clip ends the timeline at 8 s, so about 5.5 s remain. Reaching the
    // end gives the light its values back just as Stop does.
    EXPECT_TRUE(StepUntil([&] { return !director.IsPlaying(); }, 10));
    ExpectColor(light.color, {0, 0, 1, 1}, -1);
    EXPECT_FLOAT_EQ(light.intensity, 1);
}

TEST_F(LightTracks, TempoBlendsWithTheDefaultAndTakesOthersTemposAsTheNewDefault) {
    // At 1.5 the clip has weight 0.5, and 0.5 * 200 + 0.5 * 120 = 160.
    const struct {
        double time;
        float bpm;
    } cases[] = {{0.5, 120}, {1.5, 160}, {2.5, 200}, {3.5, 150}, {6, 120}};
    for (const auto& each : cases) {
        Show(each.time);
        EXPECT_NEAR(clock._bpm, each.bpm, 1e-3) << each.time;
    }
    // Someone else sets the tempo in a gap: from the next frame it fills the gaps and blends with the clips.
    clock._bpm = 150;
    Show(6.5);
    EXPECT_NEAR(clock._bpm, 150, 1e-3);
    Show(7.5);
    EXPECT_NEAR(clock._bpm, 90, 1e-3);
    Show(1.5);
    // The result is 175: the 90 that the track itself wrote just before is not taken as a new
    // default, which would give 145.
    EXPECT_NEAR(clock._bpm, 0.5f * 200 + 0.5f * 150, 1e-3);
    // Nothing is restored when the graph stops.
    director.Stop();
    EXPECT_NEAR(clock._bpm, 175, 1e-3);
}

TEST_F(LightTracks, UnboundTracksStayInert) {
    auto& loose = files.Spawn("Loose");
    auto& looseDirector = *loose.GetComponent<Director>();
    // Loose has the same objects and names but no bindings. At 2.5 s the first clips would show in
    // full, as red, 3 and 200, if names alone were enough.
    looseDirector.SetTime(2.5);
    looseDirector.Evaluate();
    const auto& looseLight = *loose.Find("Lamp")->GetComponent<Light>();
    ExpectColor(looseLight.color, {0, 0, 1, 1}, 0);
    EXPECT_FLOAT_EQ(looseLight.intensity, 1);
    EXPECT_FLOAT_EQ(loose.Find("Clock")->GetComponent<Tamber::BeatPerMinute>()->_bpm, 120);
    looseDirector.Stop();
    EXPECT_FLOAT_EQ(looseLight.intensity, 1);
}

}  // namespace
}  // namespace selvik
