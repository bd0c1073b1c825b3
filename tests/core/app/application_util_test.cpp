/*
 * Checks how versions are ordered and where the application's own version is read.
 */
#include "core/app/application_util.h"

#include "support/frames.h"

namespace selvik {
namespace {

TEST(ApplicationUtil, ComparesOnlyTheFieldsOfTheLeftVersion) {
    // Fields compare as numbers, so 1.2.10 is above 1.2.9. 1.0 equals 1.0.5 because the left side
    // has no third field, and "x" counts as 0.
    const std::tuple<const char*, const char*, int> CASES[] = {{"1.2.10", "1.2.9", 1}, {"1.2", "1.10", -1},
                                                               {"1.0", "1.0.5", 0},    {"1.0.1", "1.0", 1},
                                                               {"1.x", "1.0", 0},      {"", "1", -1}};
    for (const auto& [left, right, order] : CASES)
        EXPECT_EQ(ApplicationUtil::CompareVersion(left, right), order) << left << " " << right;
}

TEST(ApplicationUtil, TakesTheVersionFromTheBuiltInText) {
    EXPECT_EQ(ApplicationUtil::GetApplicationVersion(), "1.3.0");
    // The newer mount wins, and the surrounding whitespace is dropped.
    AssetStore::BuiltIn().Mount(FilesInMemory({{"selvik_live_version.txt", " 2.0.1\r\n"}}));
    EXPECT_EQ(ApplicationUtil::GetApplicationVersion(), "2.0.1");
}

}  // namespace
}  // namespace selvik
