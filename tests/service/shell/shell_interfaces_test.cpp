/*
 * Looks up two shell interfaces before and after one object that serves both exists, and checks
 * that a failed lookup is logged but not remembered.
 */
#include <gmock/gmock.h>

#include "support/fake_shell.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::EndsWith;

TEST(ShellInterfaces, AreLookedForUntilTheyAreFound) {
    const LogCapture log;
    EXPECT_FALSE(LiveSceneChanger::Instance());
    EXPECT_FALSE(LiveLocalNotificationManager::Instance());

    auto& shell = FakeShell::Create();
    EXPECT_EQ(LiveSceneChanger::Instance().Get(), &shell);
    EXPECT_EQ(LiveLocalNotificationManager::Instance().Get(), &shell);
    // An inactive owner must not hide the shell from the lookup.
    shell.Owner().SetActive(false);
    EXPECT_EQ(LiveSceneChanger::Instance().Get(), &shell);

    EXPECT_THAT(log.Lines(),
                testing::ElementsAre(EndsWith(" ILiveSceneChanger を実装したクラスが見つかりません"),
                                     EndsWith(" ILiveLocalNotificationManager を実装したクラスが見つかりません")));
}

}  // namespace
}  // namespace selvik
