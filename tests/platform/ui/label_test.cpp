#include "platform/ui/label.h"

#include "platform/ui/box.h"
#include "support/canvas_from_yaml.h"
#include "support/near.h"

namespace selvik {
namespace {

/// Its Japanese characters are 20 units wide, and its lines 30 high.
Label& LabelIn(const std::string& size, const std::string& fields) {
    // The fields go in as raw YAML inside the Label's map, so several are joined with commas. An
    // empty string leaves only a trailing comma, which YAML allows there.
    return *CanvasFromYaml("children: [{Box: {size: " + size + "}, Label: {size: 20, lineHeight: 1.5, " + fields +
                           "}}]")
                .GetComponentInChildren<Label>();
}

// Five characters fit in 101, but 。 may not begin a line, so お moves down with it and the first
// line keeps four. On the second line 「 would be the fifth character, but it may not end a line,
// so it opens the third.
TEST(TextLayout, BreaksJapaneseByItsRules) {
    const TextLayout layout("あいうえお。かき「くけ」", {.size = 20, .lineHeight = 1.5f}, {.width = 101});
    EXPECT_EQ(layout.Text().substr(0, layout.VisibleEnd(30)), "あいうえ");
    EXPECT_EQ(layout.Text().substr(0, layout.VisibleEnd(60)), "あいうえお。かき");
}

// At 300 a line holds 15 characters, yet the first text breaks after 9, where a phrase ends. In
// the word that is too long for 100, ー may not begin a line, so ロ goes down with it and the middle
// line has four characters. A space at a break stays with the line before it.
TEST(TextLayout, BreaksJapaneseBetweenItsPhrases) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // Characters would break anywhere: 「…選んでくださ｜い。」.
        {"お好きなチケットを選んでください。", 300, {"お好きなチケットを", "選んでください。"}},
        {"※キャッシュクリア後は再度ダウンロードが必要になります",
         300,
         {"※キャッシュクリア後は再度", "ダウンロードが必要になります"}},
        {"ご確認のほどよろしくお願いいたします", 300, {"ご確認のほどよろしく", "お願いいたします"}},
        // A phrase longer than a line still breaks where it must.
        {"ダウンロードダウンロード", 100, {"ダウンロー", "ドダウン", "ロード"}},
        {"Thank you for coming", 140, {"Thank you for ", "coming"}},
    };
    for (const auto& [text, width, lines] : cases) {
        const TextLayout layout(text, {.size = 20, .lineHeight = 1.5f}, {.width = width});
        std::vector<std::string> shown;
        // Each pass allows the height of one more line, and what has become visible since the last
        // pass is that line. The loop ends only once the lines have covered the whole text.
        for (std::size_t start = 0, line = 1; start < layout.Text().size(); ++line) {
            const auto end = layout.VisibleEnd(30.0f * static_cast<float>(line));
            shown.emplace_back(layout.Text().substr(start, end - start));
            start = end;
        }
        EXPECT_EQ(shown, lines) << text;
    }
}

// Closing tags without an opening one and a complete tag that is never closed vanish from the
// text. What is no complete size tag with a number stays as written. Each byte that cannot be
// shown, here an invalid one and a zero, becomes a replacement character.
TEST(TextLayout, ReadsMarkupOnlyWhenAsked) {
    const struct {
        std::string source;
        bool markup;
        std::string text;
    } cases[] = {
        {"<size=40>あ</size>", false, "<size=40>あ</size>"},
        {"あ</size></size>い<size=9>", true, "あい"},
        {"<b>&amp;<size=x><size=3", true, "<b>&amp;<size=x><size=3"},
        {std::string("a\xff\0b", 4), false, "a\uFFFD\uFFFDb"},
    };
    for (const auto& [source, markup, text] : cases) EXPECT_EQ(TextLayout(source, {.markup = markup}).Text(), text);

    const TextStyle style{.size = 20, .lineHeight = 1.5f, .markup = true};
    // Closing a tag returns to the size around it: 20 + 40 + 10 + 40 + 20 = 130 wide. The largest
    // size sets the height of the line, 40 * 1.5 = 60.
    EXPECT_THAT(TextLayout("あ<size=40>い<size=10>う</size>え</size>お", style).Size(), IsNear(Vec2(130, 60)));
    // An absurd size in the markup has to be held to a limit, or one tag could blow up the layout.
    EXPECT_LT(TextLayout("<size=999999999>あ", style).Size().x, 1000);
    // Neither an empty text nor a character from another font may change the height of a line.
    for (const char* text : {"", "😀"}) EXPECT_NEAR(TextLayout(text, style).Size().y, 30, 0.01) << text;
}

TEST(TextLayout, IsSharedOnlyForTheSameTextStyleAndLimits) {
    const TextStyle style{.size = 20};
    const TextLimits limits{.width = 101, .lines = 2};
    const auto layout = TextLayout::Shared("あいうえお", style, limits);
    EXPECT_EQ(TextLayout::Shared("あいうえお", style, limits), layout);
    // Works on copies of the style and the limits, so each case differs from the first layout in
    // one field alone. A field that the comparison forgot would hand back the same pointer.
    const auto with = [&](auto change) {
        auto [otherStyle, otherLimits] = std::pair(style, limits);
        change(otherStyle, otherLimits);
        return TextLayout::Shared("あいうえお", otherStyle, otherLimits);
    };
    const std::shared_ptr<const TextLayout> others[] = {
        TextLayout::Shared("あいうえ", style, limits),
        with([](TextStyle& s, TextLimits&) { s.size = 21; }),
        with([](TextStyle& s, TextLimits&) { s.bold = true; }),
        with([](TextStyle& s, TextLimits&) { s.italic = true; }),
        with([](TextStyle& s, TextLimits&) { s.font = "Noto Sans"; }),
        with([](TextStyle& s, TextLimits&) { s.lineHeight = 2; }),
        with([](TextStyle& s, TextLimits&) { s.alignment = 1; }),
        with([](TextStyle& s, TextLimits&) { s.markup = true; }),
        with([](TextStyle&, TextLimits& l) { l.width = 60; }),
        with([](TextStyle&, TextLimits& l) { l.width.reset(); }),
        with([](TextStyle&, TextLimits& l) { l.lines = 1; }),
    };
    for (std::size_t i = 0; i < std::size(others); ++i) EXPECT_NE(others[i], layout) << i;

    // It keeps a bounded number, the least lately used going first.
    for (int i = 0; i < 1000; ++i) TextLayout::Shared(std::to_string(i), style);
    // The test still holds the first layout, so its address cannot be used again, and a different
    // pointer proves that the cache had let go of it.
    EXPECT_NE(TextLayout::Shared("あいうえお", style, limits), layout);
    // One owner is the pointer just returned and the other is the cache, which still holds the
    // text put in last.
    EXPECT_EQ(TextLayout::Shared("999", style).use_count(), 2);
}

// A line of 100 holds 5 of the 15 characters, and only lines that fit in full count: 90 shows
// three, 89 two and 10 none. An ellipsis takes the place of the last character, which gives 9 of
// 10, or 4 of 5 without wrapping. A cut by maxLines gives 9 too. With minSize the text shrinks
// until it fits; at 13, for instance, seven characters fit a line and three lines take 58.5 of the
// 60.
TEST(Label, CountsTheCharactersThatFit) {
    const std::string text = "text: あいうえおかきくけこさしすせそ";
    const std::tuple<std::string, std::string, int> cases[] = {
        {"[100, 90]", "", 15},
        {"[100, 89]", "", 10},
        {"[100, 10]", "", 0},
        {"[100, 70]", ", ellipsis: true", 9},
        {"[100, 90]", ", ellipsis: true, wrap: false", 4},
        {"[100, fit]", ", maxLines: 2", 9},
        {"[100, 60]", ", minSize: 10", 15},
    };
    for (const auto& [size, fields, count] : cases)
        EXPECT_EQ(LabelIn(size, text + fields).VisibleCharacterCount(), count) << size << fields;
}

// Ten characters wrap into two lines at 100, but their preferred width is still the unwrapped 200.
// A line break in the text itself does count, so the widest line of the third case is 40.
TEST(Label, MeasuredAtAWidthFirstStillKnowsItsOneLineWidth) {
    const struct {
        std::string text;
        float width, height;
    } cases[] = {{"あいう", 60, 30}, {"あいうえおかきくけこ", 200, 60}, {"あい\nう", 40, 60}};
    for (const auto& [text, width, height] : cases) {
        Label& label = LabelIn("[100, 90]", "");
        label.SetText(text);
        EXPECT_NEAR(label.PreferredHeight(100), height, 0.01) << text;
        EXPECT_NEAR(label.PreferredWidth(), width, 0.01) << text;
        // Asked again, because measuring the width without wrapping must not replace the wrapped
        // height.
        EXPECT_NEAR(label.PreferredHeight(100), height, 0.01) << text;
    }
}

TEST(Label, CountsCharactersNotBytesAndTakesItsStyleAsFlags) {
    // Tags do not count, and the emoji counts once although it takes four bytes.
    Label& label = LabelIn("[100, 60]", "markup: true, text: 'あ<size=40>い</size>😀a'");
    EXPECT_EQ(label.CharacterCount(), 4);
    label.SetText(std::string("a\xff", 2));
    EXPECT_EQ(label.CharacterCount(), 2) << "what is not UTF-8 counts as one replacement character";
    label.SetText("");
    EXPECT_EQ(label.CharacterCount(), 0);

    // One style value is split into two flags and has to be put together again when read. Going
    // back to Normal must clear both.
    for (const auto [style, bold, italic] : {std::tuple{FontStyle::Bold, true, false},
                                             {FontStyle::Italic, false, true},
                                             {FontStyle::BoldItalic, true, true},
                                             {FontStyle::Normal, false, false}}) {
        label.SetStyle(style);
        EXPECT_EQ(label.IsBold(), bold);
        EXPECT_EQ(label.IsItalic(), italic);
        EXPECT_EQ(label.Style(), style);
    }
}

// The origin is the middle of the box. The seven characters make a full line from -50 to 50 at
// height 15 and, centred below it, a line of two from -20 to 20.
TEST(Label, MapsBetweenOffsetsAndPoints) {
    Label& label = LabelIn("[100, 60]", "align: Center, text: あいうえおかき");
    // Offset 3 is behind the first character, so its caret stands at -50 + 20 = -30.
    EXPECT_THAT(label.CaretAt(3).Center(), IsNear(Vec2(-30, 15)));
    EXPECT_NEAR(label.CaretAt(21).min.x, 20, 0.1);
    // A point 4 to the right of a caret is still nearer to it than to the next one, 20 away.
    // Offset 15 lies at the break and belongs to the start of the second line.
    for (const std::size_t offset : {0, 3, 12, 15, 18, 21})
        EXPECT_EQ(label.OffsetAt(label.CaretAt(offset).Center() + Vec2(4, 0)), offset);
    EXPECT_EQ(label.OffsetAt({900, -900}), 21);

    // A range across a break gives one rectangle for each line: from 10 to the end of the first,
    // and from -20 to 0 on the second.
    const auto selection = label.RangeRects(9, 18);
    ASSERT_EQ(selection.size(), 2);
    EXPECT_NEAR(selection[0].min.x, 10, 0.1);
    EXPECT_NEAR(selection[1].min.x, -20, 0.1);
    EXPECT_NEAR(selection[1].max.x, 0, 0.1);

    label.SetText("");
    // An offset beyond the text is allowed, and an empty text still has a caret of full line
    // height and no width.
    EXPECT_THAT(label.CaretAt(5).Size(), IsNear(Vec2(0, 30)));
}

}  // namespace
}  // namespace selvik
