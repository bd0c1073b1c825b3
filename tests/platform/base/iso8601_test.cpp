/*
 * Parses text and formats it back as UTC, and checks that malformed or out-of-range text yields no
 * value.
 */
#include "platform/base/iso8601.h"

#include <gtest/gtest.h>

namespace selvik {
namespace {

TEST(Iso8601, ReadsZonesAndFractions) {
    // Digits beyond microseconds are cut, not rounded: .012345678 becomes .012345.
    const std::pair<const char*, const char*> cases[] = {
        {"2030-01-01T08:04:05+09:00", "2029-12-31T23:04:05Z"},
        {"2028-02-29T23:30-0130", "2028-03-01T01:00:00Z"},
        {"2030-01-02T03:04:05.012345678Z", "2030-01-02T03:04:05.012345Z"},
        {"1969-12-31T23:59:59.5", "1969-12-31T23:59:59.500000Z"},
        {"0001-01-01", "0001-01-01T00:00:00Z"},
    };
    for (const auto& [text, utc] : cases) EXPECT_EQ(FormatIso8601(ParseIso8601(text).value()), utc);
}

TEST(Iso8601, RefusesWhatIsNoInstant) {
    // The case in year 9999 is well formed, but nine hours later in UTC it falls in the year
    // 10000.
    for (const char* text : {"", "3600s", "2030-02-29", "2030-1-2", "2030-01-02T24:00:00Z", "2030-01-02T03:04:05.Z",
                             "2030-01-02T03:04:05Zx", "9999-12-31T23:00:00-09:00", "0000-01-01"})
        EXPECT_FALSE(ParseIso8601(text)) << text;
}

}  // namespace
}  // namespace selvik
