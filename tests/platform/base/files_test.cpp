/*
 * Pins down which relative paths are accepted, and that a failed write throws and leaves no stray
 * file.
 */
#include "platform/base/files.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"

namespace selvik {
namespace {

using namespace std::literals;

TEST(Files, ASafePathStaysInsideItsFolder) {
    // The sv suffix keeps the length, so the zero byte in the last path reaches the check.
    for (const auto path : {""sv, "."sv, "../x"sv, "/etc/x"sv, "a/../../x"sv, "a//b"sv, "a/"sv, "a\\b"sv, "a\0b"sv})
        EXPECT_FALSE(IsSafeRelativePath(path)) << path;
    for (const auto path : {"a"sv, "a/b.c"sv, "..a/b.."sv}) EXPECT_TRUE(IsSafeRelativePath(path)) << path;
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const TempFolder folder;
    WriteFileAtomically(folder / "sub/file", "a\0b"sv);
    EXPECT_EQ(ReadFile(folder / "sub/file"), "a\0b"sv);

    EXPECT_THROW(WriteFileAtomically(folder / "sub", "over a folder"), std::system_error);
    // The one entry is "sub" itself; a leftover temporary file would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
    EXPECT_FALSE(ReadFile(folder / "sub"));
}

}  // namespace
}  // namespace selvik
