/*
 * Feeds captions with bracketed readings to a RubyControl and checks the plain text left in the
 * base label, the readings in the slots and where they stand. The base text changes within
 * SetText, while the readings are filled in and placed by a later frame, so the tests step frames
 * before they look at the slots. Every test goes through the fixture's caption, whose Ruby child
 * serves as the first slot.
 */
#include "timeline/tracks/captions/ruby_control.h"

#include "support/canvas_from_yaml.h"
#include "support/frames.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

struct RubyControlTest : WithLayers {
    // Japanese characters of the caption are 20 units wide and its line 30 high.
    SceneObject& canvas = CanvasFromYaml(R"(
children:
  - name: Caption
    Box: {size: [300, 40]}
    Label: {size: 20, lineHeight: 1.5, align: Center, wrap: false}
    RubyControl: {baseText: ., rubyText: Ruby}
    children:
      - {name: Ruby, Box: {size: [200, 20]}, Label: {size: 10, align: Center}}
)");
    SceneObject& caption = *canvas.Find("Caption");
    RubyControl& ruby = *caption.GetComponent<RubyControl>();
    Label& base = *caption.GetComponent<Label>();

    /// What each slot's label shows.
    std::vector<std::string> Rubies() const {
        // One entry per slot, empty ones included, so expected lists are padded with "" up to the
        // slot count.
        std::vector<std::string> texts;
        for (const auto& slot : ruby.Slots()) texts.push_back(slot.textMesh->Text());
        return texts;
    }
};

TEST_F(RubyControlTest, CentresEachReadingOverItsBaseCharacters) {
    // An x is the centre of the base characters less half the width. In 今日は晴れ, 晴 is the fourth of
    // five equal characters: 3.5 / 5 - 0.5 = 0.2. In 東京へ, the centre of the first two is 1 / 3 -
    // 0.5 = -1/6.
    const struct {
        std::string input;
        std::string base;
        std::vector<std::pair<std::string, float>> rubies;  // with x in preferred widths of the base
    } cases[] = {
        {"[A:xy][B:z]", "AB", {{"xy", -0.25f}, {"z", 0.25f}}},
        {"[漢:かん][字:じ]", "漢字", {{"かん", -0.25f}, {"じ", 0.25f}}},
        // By character: each of these takes three bytes.
        {"[今日:きょう]は[晴:は]れ", "今日は晴れ", {{"きょう", -0.3f}, {"は", 0.2f}}},
        {"[東京:とうきょう]へ行く", "東京へ行く", {{"とうきょう", -0.3f}}},
        {"[東京:とうきょう]へ", "東京へ", {{"とうきょう", -1 / 6.f}}},
        {"また[明日:あした]", "また明日", {{"あした", 0.25f}}},
    };
    for (const auto& each : cases) {
        ruby.SetText(each.input);
        EXPECT_EQ(base.Text(), each.base) << each.input;
        StepFrames();
        const float width = base.PreferredWidth();
        for (std::size_t i = 0; i < RubyControl::SLOT_COUNT; ++i) {
            const auto& label = *ruby.Slots().at(i).textMesh;
            // Slots past the case's readings must be empty, which also proves that nothing lingers
            // from the case before.
            const auto expected = i < each.rubies.size() ? each.rubies[i].first : "";
            EXPECT_EQ(label.Text(), expected) << each.input << " " << i;
            if (i >= each.rubies.size()) continue;
            const auto at = label.GetTransform().LocalPosition();
            EXPECT_NEAR(at.x, each.rubies[i].second * width, 0.01) << each.input << " " << i;
            // The reading sits at 0.8 of the caption's line height of 30, so at 24.
            EXPECT_NEAR(at.y, 30 * 0.8f, 0.01) << each.input;
        }
    }
    // The slots are the template and four copies of it below the caption.
    EXPECT_EQ(ruby.Slots().at(0).textMesh.Get(), caption.Find("Ruby")->GetComponent<Label>());
    EXPECT_EQ(caption.ChildCount(), RubyControl::SLOT_COUNT);
}

TEST_F(RubyControlTest, KeepsEveryBaseButOnlyFiveReadings) {
    // Seven readings meet five slots: the last two are dropped, but their characters stay in the
    // base.
    ruby.SetText("[一:いち][二:に][三:さん][四:し][五:ご][六:ろく][七:しち]");
    StepFrames();
    EXPECT_EQ(base.Text(), "一二三四五六七");
    EXPECT_EQ(Rubies(), (std::vector<std::string>{"いち", "に", "さん", "し", "ご"}));
}

TEST_F(RubyControlTest, IgnoresTheSameTextAndClearsEveryReadingForANewOne) {
    const std::string text = "[一:いち][二:に][三:さん]";
    ruby.SetText(text);
    StepFrames();
    auto& first = ruby.Slots().at(0).textMesh->GetTransform();
    // Moved by hand to a place that no layout would give, so that a second placing would be
    // noticed.
    first.SetLocalPosition({99, 99, 0});
    ruby.SetText(text);
    StepFrames(2);
    EXPECT_EQ(Rubies(), (std::vector<std::string>{"いち", "に", "さん", "", ""}));
    EXPECT_FLOAT_EQ(first.LocalPosition().x, 99) << "not placed again";

    ruby.SetText("[歌:うた]");
    EXPECT_EQ(Rubies(), (std::vector<std::string>(5, ""))) << "cleared at once";
    StepFrames();
    EXPECT_EQ(Rubies(), (std::vector<std::string>{"うた", "", "", "", ""}));
}

TEST_F(RubyControlTest, LeavesTextWithoutCompleteOrOrderedReadingsAsItIs) {
    // A reading needs its opening bracket, colon and closing bracket in that order. The first one
    // out of place ends the parsing, even if a well-formed reading follows, as 今 does after 時間:.
    // Readings found before that point are kept, as in the last case.
    const struct {
        std::string input;
        std::string base;
        std::string firstRuby;
    } cases[] = {
        {"字幕", "字幕", ""},
        {"[字:じ", "[字:じ", ""},
        {"時間:[今:いま]", "時間:[今:いま]", ""},  // a colon before the first bracket
        {"終]わり[始:はじ]", "終]わり[始:はじ]", ""},
        {"[歌]の:時間", "[歌]の:時間", ""},
        {"[歌:うた]:[声]", "歌:[声]", "うた"},  // what comes after the last ordered reading stays
    };
    for (const auto& each : cases) {
        ruby.SetText(each.input);
        StepFrames();
        EXPECT_EQ(base.Text(), each.base) << each.input;
        EXPECT_EQ(Rubies().at(0), each.firstRuby) << each.input;
    }
}

}  // namespace
}  // namespace selvik
