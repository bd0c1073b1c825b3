/*
 * Captures standard error to check that one call to Error writes one line of bounded length,
 * whatever the text holds.
 */
#include "platform/base/log.h"

#include <gmock/gmock.h>

namespace selvik {
namespace {

TEST(Log, NeverLetsAQuotedTextStartALineOfItsOwnOrRunOn) {
    Log::SetEnabled(true);
    Log::Redirect({});
    testing::internal::CaptureStderr();
    Log::Error("refused: bad\r\nerror Forged: line");
    Log::Error(std::string(10000, 'x'));
    const std::string written = testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::ranges::count(written, '\n'), 2) << written.substr(0, 200);
    // The carriage return and the line feed each become a space, hence two in a row.
    EXPECT_THAT(written, testing::HasSubstr("refused: bad  error Forged: line"));
    EXPECT_LT(written.size(), 5000u);
}

}  // namespace
}  // namespace selvik
