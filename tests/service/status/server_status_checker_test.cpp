/*
 * Plays an app going to the background and coming back, and checks which requests, popups and
 * scene changes follow. Each test sets the scripted server and the checker's switches first, then
 * resumes, since the check reads them during the resume. The checker is a shared instance, so a
 * switch stays as set until the test changes it.
 */
#include "service/status/server_status_checker.h"

#include <gmock/gmock.h>

#include "core/popups/popup_director.h"
#include "platform/scene/frame.h"
#include "support/fake_device.h"
#include "support/popups_test.h"

namespace selvik {
namespace {

using testing::ElementsAre;

constexpr char TERMS_PATH[] = "/v1/user/check_agreement";

class ResumeCheckThread : public PopupsTest {
protected:
    static void Resume() {
        Frame::SetPaused(true);
        Frame::SetPaused(false);
    }

    ServerStatusChecker& checker = ServerStatusChecker::Instance();
};

TEST_F(ResumeCheckThread, MaintenanceLeadsToTheSplashSceneAndAnOldAppNowhereButTheStore) {
    // Inside an event a resume asks the server nothing: the single "/startup" expected below
    // belongs to the second resume.
    checker.EnteredInGame = true;
    Resume();
    checker.EnteredInGame = false;
    checker.DisableAgreementCheck = true;
    server.SetMaintenance("点検中です");
    Resume();
    Dismiss("点検中です");
    EXPECT_EQ(checker.ServerStatusProperty().Get(), ServerStatus::UnderMaintenance);
    EXPECT_THAT(shell.scenes, ElementsAre("splash"));
    EXPECT_THAT(server.RequestedPaths(), ElementsAre("/startup"));

    server.SetMaintenance("");
    server.RequireVersion("9.0.0");
    Resume();
    user.Tap("アップデート");
    // The update popup stays after its button is tapped, so a second tap opens the store page
    // again, which makes two opened URLs.
    StepSeconds(1);
    user.Tap("アップデート");
    EXPECT_EQ(FakeDevice::Current().openedUrls.size(), 2u);
    EXPECT_TRUE(PopupDirector::Instance().IsShowPopup());
}

TEST_F(ResumeCheckThread, RevisedTermsAreAnnouncedUnlessTheCheckWasSwitchedOffMeanwhile) {
    server.ReviseTerms();
    server.Fail({"/startup", 2}, 503);
    server.Stall(TERMS_PATH);
    Resume();
    ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
    // The switch is turned off while the terms request is still held, so it has to be read again
    // when the reply arrives.
    checker.DisableAgreementCheck = true;
    server.Release();
    // Calls take turns, so the stalled one has been handled when this one ends.
    Await(AgreementCheckUseCase().Execute({}));
    StepSeconds(1);
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());

    checker.DisableAgreementCheck = false;
    Resume();
    Dismiss(
        "アプリの規約が更新されました\nサービスを続けてご利用いただくため\n利用規約とプライバシーポリシーへの\n"
        "同意をお願いいたします");
    EXPECT_THAT(shell.scenes, ElementsAre("splash"));
    EXPECT_EQ(checker.ServerStatusProperty().Get(), ServerStatus::Normal);
}

}  // namespace
}  // namespace selvik
