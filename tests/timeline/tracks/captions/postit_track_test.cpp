#include "platform/timeline/director.h"
#include "platform/ui/label.h"
#include "support/near.h"
#include "support/scene_files.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

struct PostitTrackTest : WithLayers {
    // 0 to 1 s: one clip in full. 2 to 4 s: one that eases in over a second. 5 to 8 s and 7 to 10 s: two that
    // cross-fade, their fades bent so that at 7.5 s they weigh 0.3 and 0.2. 11 to 13 s: two that cross-fade plainly.
    SceneFiles files{{
        {"Show.yaml", R"(
tracks:
  - kind: PostitTrack
    name: Caption
    clips:
      - {start: 0, duration: 1, text: はじめまして, color: [1, 0, 0, 1]}
      - {start: 2, duration: 2, easeIn: 1, text: ようこそ, color: [0, 1, 0, 1]}
      - {start: 5, duration: 3, text: 一曲目, color: [1, 1, 1, 1], easeOutCurve: [[0, 0], [1, 0.6]]}
      - {start: 7, duration: 3, text: 二曲目, color: [1, 1, 1, 1], easeInCurve: [[0, 0], [1, 0.4]]}
      - {start: 11, duration: 2, text: 前半}
      - {start: 12, duration: 2, text: 後半}
)"},
        {"Stage.yaml", R"(
Director: {timeline: Show, bindings: {Caption: Caption}}
children:
  - {name: Caption, Label: {text: 元の字幕, color: [0, 0, 1, 1]}}
)"},
    }};
    SceneObject& stage = files.Spawn("Stage");
    Director& director = *stage.GetComponent<Director>();
    Label& label = *stage.Find("Caption")->GetComponent<Label>();

    void Show(double time) {
        director.SetTime(time);
        director.Evaluate();
    }
};

TEST_F(PostitTrackTest, ShowsTheHeaviestClipsTextOverTheLabelsOwn) {
    const Color blue{0, 0, 1, 1};
    const struct {
        double time;
        std::string text;
        Color color;
    } cases[] = {
        {0.5, "はじめまして", {1, 0, 0, 1}},              // alone at weight 1
        {1.5, "元の字幕", blue},                          // between clips: the label's own
        {2.4, "ようこそ", {0, 0.4f, 0.6f, 1}},            // alone at 0.4: its text, 40 % its colour
        {7.5, "元の字幕", {0.5f, 0.5f, 0.5f + 0.5f, 1}},  // 0.3 and 0.2 leave 0.5, more than the heavier
        {12.5, "前半", {1, 1, 1, 1}},                     // half way through a cross-fade: the earlier wins the tie
        {12.75, "後半", {1, 1, 1, 1}},                    // past the middle, the heavier one
        {15, "元の字幕", blue},
    };
    for (const auto& each : cases) {
        Show(each.time);
        EXPECT_EQ(label.Text(), each.text) << each.time;
        ExpectColor(label.GetColor(), each.color, each.time);
    }
}

TEST_F(PostitTrackTest, TakesWhatOthersSetAsTheLabelsOwn) {
    Show(0.5);
    label.SetText("アンコール");
    label.SetColor({1, 1, 0, 1});
    Show(2.5);
    EXPECT_EQ(label.Text(), "ようこそ");
    ExpectColor(label.GetColor(), {0.5f, 1, 0, 1}, 2.5);
    Show(4.5);
    EXPECT_EQ(label.Text(), "アンコール");
    ExpectColor(label.GetColor(), {1, 1, 0, 1}, 4.5);
}

}  // namespace
}  // namespace selvik
