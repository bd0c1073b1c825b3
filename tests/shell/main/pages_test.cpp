/*
 * Drives the main screen's pages through Fan, a simulated user with a test server, and checks what
 * is on screen after each step. Pages open either by a tap or through Open, which runs a page
 * change of UserMainPageManager to its end. Three small presenters share one view: one differs in
 * its title and bars, one declines to open and one fails while opening. The later tests come back
 * to the main scene from a headset or an event connection, start maintenance under an open web
 * page, and measure that page's margins at two screen sizes.
 */
#include <gmock/gmock.h>

#include "core/util/screen_util.h"
#include "platform/render/screen.h"
#include "platform/render/view/xr_display.h"
#include "platform/web/web_view.h"
#include "presentation/viewer/vr_util.h"
#include "realtime/connection/real_time_server_connector.h"
#include "service/status/server_status_checker.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/notifications/notification_setting_page.h"
#include "shell/start/mobile_scene_changer.h"
#include "support/fan.h"
#include "support/run_to_end.h"

namespace selvik {
namespace {

using namespace testing;

// Borrows the view of the notification setting page, so the title and the bar settings are what
// sets it apart. The first test expects an italic title and no footer with it.
struct Latin : BasePagePresenter {
    std::string ViewPath() const override { return "Page/NotificationSettingPage"; }
    PageInfo Info() const override { return {.Title = "FAQ_[2]", .IsNavigationBarEnabled = true}; }
};

// Answers false before the page is set up, so the change ends and no page is added to the stack.
struct Declining : Latin {
    Task<bool> BeforeInit(IParam) override { co_return false; }
};

// Throws after a frame has passed, so the failure comes from a routine already under way and not
// from the call that starts it. The change must still count as done, and the half-opened page must
// go.
struct Broken : Latin {
    Routine Init(Ref<BasePage>, IParam) override {
        co_await NextFrame();
        throw std::runtime_error("broken");
    }
};

// Steps frames until the change is done, then a few more so that the screen can follow. A failed
// ASSERT_TRUE leaves just this function, and the calling test goes on.
template <class T>
void Open(bool forceUpdate = false) {
    const auto change = UserMainPageManager::Instance->ChangePage<T>({}, forceUpdate);
    ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }));
    StepFrames();
}

// Counts inactive pages too, so those covered by another page or kept in a hidden tab are
// included.
auto PageCount() { return FindComponents<BasePage>(Inactive::Include).size(); }

TEST(PagesThreads, EachTabKeepsItsStackAndTheFrameFollowsItsTopPage) {
    Fan fan("pages");
    fan.Arrive();
    fan.Tap("設定");
    fan.WaitFor("Page/SettingPage");
    EXPECT_TRUE(fan.WaitFor("メニュー").GetComponent<Label>()->IsBold());
    EXPECT_FALSE(fan.Sees("NavigationBar/Back") || fan.Sees("Purse"));
    Open<NotificationSettingPagePresenter>();
    fan.WaitFor("NavigationBar/Back");

    Open<Declining>();
    Open<Broken>();
    Open<NotificationSettingPagePresenter>();
    // Kept to tell a page that stayed from one built anew: the reference turns false when its page
    // is destroyed.
    const Ref top = FindComponent<BasePage>();
    // The ticket list, the menu and the notification setting.
    EXPECT_EQ(PageCount(), 3u);
    // A forced update replaces the top page instead of stacking a second one: the count stays 3,
    // but the old reference is empty.
    Open<NotificationSettingPagePresenter>(true);
    EXPECT_TRUE(PageCount() == 3 && !top);

    fan.Tap("チケット");
    fan.WaitFor("Purse");
    fan.Tap("設定");
    // Lands on the settings tab's stack, above the notification page. Going back therefore
    // uncovers that page's Switch and leaves 3 pages again.
    Open<Latin>();
    EXPECT_TRUE(fan.WaitFor("FAQ_[2]").GetComponent<Label>()->IsItalic());
    EXPECT_FALSE(fan.Sees("Footer"));
    fan.PressBack();
    fan.WaitFor("Switch");
    EXPECT_EQ(PageCount(), 3u);
}

TEST(PagesThreads, AFailedSwitchOfNotificationsGoesBackWithoutAnotherRequest) {
    constexpr char UPDATE[] = "/v1/user/update_notification_setting";
    Fan fan("notification-setting");
    fan.Arrive();
    // The token must have reached the account before the requests are cleared, so that its
    // registration is over by then.
    fan.WaitUntil("the push token", [&] { return !fan.server.Account()["registration_token"].empty(); });
    fan.server.ClearRequests();
    Open<NotificationSettingPagePresenter>();
    const auto& toggle = *fan.WaitFor("Switch").GetComponent<Toggle>();
    fan.SaveAtRest("page");
    EXPECT_TRUE(toggle.IsOn());

    fan.server.Fail(UPDATE, 500);
    fan.Tap("Switch");
    fan.Answer("エラーコード");
    EXPECT_TRUE(toggle.IsOn());
    fan.Tap("Switch");
    // The first tap sends one request and the second another. Had the switch's return to on sent
    // its own, the second request would carry true and the check below would fail.
    fan.WaitUntil("the second request", [&] { return fan.server.Requests(UPDATE).size() == 2; });
    EXPECT_THAT(fan.server.Requests(UPDATE).back().body, HasSubstr(R"("enabled":false)"));
}

TEST(PagesThreads, TheWayBackFromAHeadsetEndsFlatAndUpright) {
    Fan fan("pages-from-vr");
    fan.Arrive();
    // Starts from landscape, so that ending upright takes a real change.
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
    RunToEnd(VRUtil::SwitchToVR());
    const Ref before = UserMainPageManager::Instance;
    MobileSceneChanger::Instance().GoToUserMainScene(true);
    // The old scene has the same list, so a tappable list alone proves nothing. The old page
    // manager must be gone as well.
    fan.WaitUntil("the new list", [&] { return !before && fan.CanTap("所持チケット"); });
    EXPECT_FALSE(XrDisplay::Current().isEnabled || Screen::IsLandscape());
}

TEST(PagesThreads, TheWayHomeSilencesTheEventsErrorDialog) {
    Fan fan("pages-from-event");
    fan.Arrive();
    RealTimeServerConnector::Create();
    StepFrames();
    auto& connector = *RealTimeServerConnector::Instance();
    int errors = 0, clears = 0;
    connector.ErrorCallback.Add([&](auto, auto) { ++errors; });
    connector.ErrorClearRequest.Add([&] { ++clears; });
    MobileSceneChanger::Instance().GoToUserMainScene(true);
    // No frame is stepped after the call home, so it must drop the ErrorCallback listener before
    // it returns. The ErrorClearRequest listener stays, hence 0 errors and 1 clear.
    connector.ErrorCallback.Notify(ConnectionStatus::DisconnectedFromServer, {});
    connector.ErrorClearRequest.Notify();
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(clears, 1);
    fan.WaitUntil("the new list", [&] { return fan.CanTap("所持チケット"); });
}

TEST(PagesThreads, MaintenanceClosesAnOpenWebPage) {
    Fan fan("web-page");
    fan.Arrive();
    fan.Tap("Announces");
    fan.WaitFor("Reload");
    EXPECT_TRUE(ServerStatusChecker::Instance().DisableAgreementCheck);
    fan.server.SetMaintenance("点検中");
    // The focus goes and comes back, as when the user leaves the app for a moment. The maintenance
    // notice is awaited after that.
    fan.SetFocus(false);
    fan.SetFocus(true);
    fan.WaitFor("点検中");
    EXPECT_FALSE(fan.Sees("Reload") || ServerStatusChecker::Instance().DisableAgreementCheck);
}

TEST(PagesThreads, AWebPageStandsOffItsBarsByTheTitleBarsHeightOnATallScreenAndByHalfOnAShorterOne) {
    Fan fan("web-margins");
    fan.Arrive();
    for (const auto& [size, name] : {std::pair{glm::ivec2{1080, 2400}, "tall"}, {glm::ivec2{1080, 1920}, "shorter"}}) {
        Screen::Resize(size);
        fan.Tap("Announces");
        fan.WaitUntil("the page", [] { return FindComponent<WebView>()->Progress() == 100; });
        fan.SaveAtRest(name);
        const int header = static_cast<int>(fan.WaitFor("TitleBar").GetComponent<Box>()->Size().y);
        // With a height of 0 the margins would be 0 on both screens and the comparison would show
        // nothing.
        ASSERT_GT(header, 0);
        // Tall begins at twice the width: 2400 is at least 2160 and takes the full height, 1920 is
        // not and takes half. The halving is in whole numbers, so 101 would give 50.
        const float margin = static_cast<float>(size.y >= 2 * size.x ? header : header / 2);
        EXPECT_EQ(FindComponent<WebView>()->GetBox().Margin(), (Insets{.top = margin, .bottom = margin})) << name;
        fan.Tap("Close");
        // The next round looks for a web view again and must not find this one, already at 100.
        fan.WaitUntilGone("Reload");
    }
}

}  // namespace

}  // namespace selvik
