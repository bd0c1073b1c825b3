/*
 * Loads a timeline whose track holds two rich text clips, checks the data each clip carries, then
 * plays it to the end and checks the bound label. The data is read straight from the loaded
 * timeline, so that half needs no playing. The second half compares the label with what the stage
 * gave it, since playing the clips must not change it.
 */
#include "app/registry.h"
#include "platform/timeline/director.h"
#include "support/scene_files.h"
#include "timeline/tracks/captions/caption_tracks.h"

namespace selvik {
namespace {

TEST(RichTextTrackTest, CarriesItsCaptionsAndDrivesNothing) {
    RegisterLayers();
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: RichTextTrack
    name: Caption
    clips:
      - {start: 0, duration: 2}
      - start: 1
        duration: 2
        richTextData: {Text: "[歌:うた]", Customized: true, Color: [1, 0, 0, 1], FontSize: 30, FontStyle: Bold,
                       CharSpacing: 2, LineSpacing: 5}
)"},
        {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {Caption: Caption}}
children:
  - {name: Caption, Label: {text: 元の字幕, color: [0, 0, 1, 1], size: 20}}
)"},
    }};
    auto& stage = files.Spawn("Stage");
    auto& director = *stage.GetComponent<Director>();
    const auto& clips = director.GetTimeline()->tracks.at(0).clips;
    // A clip without richTextData still has a behaviour to read, filled with defaults.
    const auto& fresh = clips.at(0).Data<RichTextBehaviour>();
    EXPECT_EQ(fresh.Text(), "");
    EXPECT_FALSE(fresh.Customized());
    EXPECT_EQ(fresh.Color(), Color::White());
    EXPECT_FLOAT_EQ(fresh.FontSize(), 14);
    EXPECT_EQ(fresh.FontStyle(), FontStyle::Normal);
    const auto& given = clips.at(1).Data<RichTextBehaviour>();
    EXPECT_EQ(given.Text(), "[歌:うた]");
    EXPECT_TRUE(given.Customized());
    EXPECT_EQ(given.Color(), (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(given.FontSize(), 30);
    EXPECT_EQ(given.FontStyle(), FontStyle::Bold);
    EXPECT_FLOAT_EQ(given.CharSpacing(), 2);
    EXPECT_FLOAT_EQ(given.LineSpacing(), 5);

    const auto& label = *stage.Find("Caption")->GetComponent<Label>();
    director.Play();
    // The later clip ends at 3 s, so 5 s is ample; the assertion keeps the label from being judged
    // mid-show.
    ASSERT_TRUE(StepUntil([&] { return !director.IsPlaying(); }, 5));
    EXPECT_EQ(label.Text(), "元の字幕");
    EXPECT_EQ(label.GetColor(), (Color{0, 0, 1, 1}));
    // The label's 20 differs from both the default 14 and the clip's 30, so a write from either
    // clip would show.
    EXPECT_FLOAT_EQ(label.FontSize(), 20);
    EXPECT_FALSE(label.IsBold());
}

}  // namespace
}  // namespace selvik
