/*
 * Checks, one UTF-16 unit at a time, which characters TextUtil::ValidateChar returns unchanged and
 * which it replaces.
 */
#include "live/comments/text_util.h"

#include <gtest/gtest.h>

namespace selvik {
namespace {

TEST(TextUtil, ReplacesMarksSurrogatesAndSymbolsWithAWhiteSquare) {
    const struct {
        char16_t unit;
        bool kept;
    } cases[] = {
        {u'A', true},
        {u'あ', true},
        {u'ア', true},
        {u'漢', true},
        {u'！', true},
        {u'1', true},
        {u' ', true},
        {u'ー', true},
        {u'\u0301', false},  // combining acute
        {u'\u3099', false},  // combining voiced mark
        {char16_t(0xD83D), false},
        {char16_t(0xDE00), false},  // the halves of U+1F600
        {u'♪', false},
        {u'☆', false},
        {u'\u2764', false},  // other symbols
    };
    for (const auto& c : cases) {
        // 'A' must come back as 'A', while 0xD83D, half of a surrogate pair, becomes U+25A1. The
        // cast to int makes a failure print the unit's code in hex.
        EXPECT_EQ(TextUtil::ValidateChar(c.unit), c.kept ? c.unit : u'\u25A1') << std::hex << int(c.unit);
    }
}

}  // namespace
}  // namespace selvik
