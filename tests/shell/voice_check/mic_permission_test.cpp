/*
 * Checks that a microphone request is granted, remembered or refused according to the device
 * setting.
 */
#include "shell/voice_check/mic_permission.h"

#include <gmock/gmock.h>

#include "platform/device/settings.h"

namespace selvik {
namespace {

using Result = MicPermission::Result;

// The answer must arrive during Subscribe itself: value() throws if it has not, and the callback
// writes to a local.
Result Request() {
    std::optional<Result> result;
    MicPermission::RequestAsObservable().Subscribe([&](Result value) { result = value; });
    return result.value();
}

// The first request changes the state and the second only reports it, yet both write a line to the
// log.
TEST(MicPermission, TheDesktopGrantsTheFirstRequestAndRemembersIt) {
    std::vector<std::string> log;
    MicPermission::LogStream().Subscribe([&](const std::string& line) { log.push_back(line); });
    EXPECT_FALSE(MicPermission::HasPermission());
    EXPECT_EQ(Request(), Result::Permitted);
    EXPECT_TRUE(MicPermission::HasPermission());
    EXPECT_EQ(Request(), Result::AlreadyPermitted);
    EXPECT_EQ(log.size(), 2u);
}

TEST(MicPermission, IsRefusedWhileTheSettingAllowsNoMicrophone) {
    Settings::Current().allowMicrophone = false;
    // A refusal is not remembered: once the setting allows it, the next request is granted as a
    // first one.
    EXPECT_EQ(Request(), Result::Rejected);
    EXPECT_FALSE(MicPermission::HasPermission());
    Settings::Current().allowMicrophone = true;
    EXPECT_EQ(Request(), Result::Permitted);
    // Taking the setting back takes the permission with it.
    Settings::Current().allowMicrophone = false;
    EXPECT_FALSE(MicPermission::HasPermission());
}

}  // namespace
}  // namespace selvik
