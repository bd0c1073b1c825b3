/*
 * Checks conversion between encodings, lengths and boundaries, case and category, and collation.
 * The samples mix characters of one, three and four bytes, because offsets in UTF-8, UTF-16 units
 * and visible characters differ for them.
 */
#include "platform/text/unicode.h"

#include <gmock/gmock.h>

namespace selvik::Unicode {
namespace {

TEST(Unicode, ConvertsBothWaysAndReplacesWhatIsIllFormed) {
    EXPECT_EQ(ToUtf16("aあ😀"), u"aあ😀");
    EXPECT_EQ(ToUtf8(u"aあ😀"), "aあ😀");
    // A stray byte gives one replacement character, and so does the cut-off sequence of two bytes
    // at the end.
    EXPECT_EQ(ToCodePoints("a\xFF!\xE3\x81"), U"a\uFFFD!\uFFFD");
    EXPECT_EQ(ToUtf8(std::u16string{0xDE00, u'a', 0xD83D}), "\uFFFDa\uFFFD");
    EXPECT_EQ(ToUtf8(std::u32string{0x110000}), "\uFFFD");
}

TEST(Unicode, MeasuresInUnitsAndInCharacters) {
    EXPECT_EQ(Utf16Length("aあ😀"), 4);
    // The emoji takes two UTF-16 units, so a limit of 3 would split it; it is left out whole.
    EXPECT_EQ(Utf16Prefix("aあ😀", 3), "aあ");
    EXPECT_EQ(Utf16Prefix("aあ😀", 4), "aあ😀");
    // Boundaries are byte offsets: 1 for the letter, 3 + 3 for the kana with its combining mark, 4
    // + 4 for the emoji with its skin tone.
    EXPECT_THAT(GraphemeBoundaries("aか\u3099👍🏽"), testing::ElementsAre(0, 1, 7, 15));
    EXPECT_EQ(GraphemeCount({}), 0);
}

TEST(Unicode, KnowsCaseAndCategory) {
    EXPECT_EQ(ToUpper("éあiß"), "ÉあIß");
    EXPECT_EQ(ToLower("ÉＡ"), "éａ");
    EXPECT_EQ(CategoryOf(U'あ'), Category::Lo);
    EXPECT_EQ(CategoryOf(U'😀'), Category::So);
    EXPECT_EQ(CategoryOf(U'\u3000'), Category::Zs);
}

TEST(Unicode, CollatesAsPeopleSortLists) {
    std::vector<std::string> names{"hair_b", "Hair_A", "hair10", "hair2", "ribbon", "Hair_a", "hair_a"};
    std::ranges::sort(names, [](const auto& a, const auto& b) { return Collate(a, b) < 0; });
    // Case matters only between otherwise equal names, with lower case first. Digits compare one
    // by one, not as numbers, so hair10 precedes hair2.
    EXPECT_THAT(names, testing::ElementsAre("hair_a", "Hair_a", "Hair_A", "hair_b", "hair10", "hair2", "ribbon"));
    EXPECT_EQ(Collate("same", "same"), 0);
}

}  // namespace
}  // namespace selvik::Unicode
