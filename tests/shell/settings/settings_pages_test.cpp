/*
 * Drives a fan through the connectivity check and the coin history, against a service whose
 * replies can be bent, failed or held back. The tests reach the settings tab by tapping and then
 * change to the wanted page through the page manager. From the connectivity page a tap asks for
 * the servers, the sound notice follows, and answering it leads into the streaming scene. The
 * fan's server is the state that steps share: a fault must be set before the tap or scroll that
 * sends the request, and the recorded requests are compared afterwards.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/popups/popup_director.h"
#include "core/visit/in_game_option.h"
#include "live/exits/exit_scenes.h"
#include "platform/render/screen.h"
#include "platform/scene/search.h"
#include "realtime/connection/real_time_server_connector.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/main/user_main_scene.h"
#include "shell/settings/coin_history_page.h"
#include "shell/settings/server_check_page.h"
#include "shell/settings/streaming_scene.h"
#include "support/fan.h"

namespace selvik {
namespace {

using testing::HasSubstr;

constexpr char CHECK_SERVERS[] = "/v1/network/get_streaming_check_servers";
constexpr char HISTORIES[] = "/v1/point/histories";

// Changes the page through the manager instead of tapping an entry. The manager is dereferenced at
// once, so the main scene must be up before this is called. The ASSERT leaves only this function,
// so after a failed change the calling test still runs on.
template <class T>
void Open() {
    // The handle is polled while frames are stepped, since the change needs frames to get on.
    const auto change = UserMainPageManager::Instance->ChangePage<T>({}, false);
    ASSERT_TRUE(StepUntil([&] { return change.IsDone(); }));
    StepFrames();
}

/// The fan on the settings tab with the connectivity page open.
void OpenServerCheck(Fan& fan) {
    fan.Arrive();
    fan.Tap("設定");
    fan.WaitFor("Page/SettingPage");
    Open<ServerCheckPagePresenter>();
    fan.WaitFor("通信環境テスト");
}

/// From the sound notice to the joined test room.
InGameOption& EnterTestRoom(Fan& fan) {
    fan.Answer("音声が流れます");
    // The connector is checked for null before its status is read, so the poll can run before
    // there is one.
    const auto joined = [] {
        const auto* connector = RealTimeServerConnector::Instance();
        return FindComponent<StreamingSceneController>() != nullptr && connector != nullptr &&
               connector->Status() == ConnectionStatus::AfterRoomJoin;
    };
    // At the usual pace: the connect times out on the stepped clock, and the room server runs on its own.
    fan.WaitUntil("the test room", joined);
    // A reference to the live option, not a copy: the tests read what the scene was really opened
    // with.
    return *InGameOptionObject::Option();
}

// The reply gets a second entry with room 99 and port 1. Room "1" and a port other than 1 in the
// option then show that the values came from entry 0. Leaving from the flat view takes two steps,
// the back key and the OK of its question.
TEST(SettingsPagesThreads, TheFlatTestJoinsTheFirstServersRoomOverTcpAndGoesHomeWhenConfirmed) {
    Fan fan("server-check-flat");
    OpenServerCheck(fan);
    fan.SaveAtRest("page");
    // A second server that does not exist: only the first is to be used.
    fan.server.Malform(CHECK_SERVERS, "/streaming_check_servers/1",
                       R"({"ip_addr":"127.0.0.1","port":1,"room_id":"99","player_id":5})");
    fan.Tap("2Dで確認する");
    fan.WaitFor(ServerCheckPagePresenter::SOUND_NOTICE);
    fan.SaveAtRest("notice");
    const auto& option = EnterTestRoom(fan);
    EXPECT_EQ(option.JoinRoomName, "1");
    EXPECT_EQ(option.VRType, VRType::Swipe);
    EXPECT_NE(option.ServerPort, 1);
    EXPECT_EQ(option.EventID, 0);
    fan.SaveAtRest("streaming-flat");

    fan.PressBack();
    fan.Answer("よろしいですか", "OK");
    fan.WaitUntil("home", [] { return FindComponent<UserMainSceneController>() != nullptr; }, 30);
}

// In the headset view the back key brings no question to answer: the removal scene follows
// directly, unlike in the flat test.
TEST(SettingsPagesThreads, TheHeadsetTestLeavesThroughTheHeadsetRemoval) {
    Fan fan("server-check-vr");
    OpenServerCheck(fan);
    fan.Tap("VRで確認する");
    const auto& option = EnterTestRoom(fan);
    EXPECT_EQ(option.VRType, VRType::BothEye);
    fan.SaveAtRest("streaming-vr");
    fan.PressBack();
    fan.WaitUntil("the headset removal", [] { return FindComponent<RemoveHMDSceneController>() != nullptr; });
}

TEST(SettingsPagesThreads, ALostTestRoomThatCannotBeReachedAgainLeadsHome) {
    Fan fan("server-check-lost");
    OpenServerCheck(fan);
    fan.Tap("2Dで確認する");
    EnterTestRoom(fan);
    // The refusal is set before the cut. The other way round, a quick reconnect could get back
    // into the room and the scene would never give up.
    fan.server.Control("room_refuse", R"({"refuse":true})");
    fan.server.Control("room_cut");
    fan.WaitUntil("the error dialog", [&] { return fan.SeesTextContaining("再接続中"); });
    fan.SaveAtRest("reconnecting");
    // Twice the time of the flat test, because the attempts to reconnect have to run out first.
    fan.WaitUntil("home", [] { return FindComponent<UserMainSceneController>() != nullptr; }, 60);
    // Inactive objects are searched too, so a streaming scene that was merely switched off would
    // also fail this.
    EXPECT_FALSE(FindComponent<StreamingSceneController>(Inactive::Include));
}

// A reply can arrive and still be of no use: the list is empty, or its first entry lacks the port
// or the player. Each of these must end in one error and leave the page ready for the next tap,
// just as a failed request does.
TEST(SettingsPagesThreads, AReplyWithoutACompleteServerShowsAnErrorAndStays) {
    Fan fan("server-check-incomplete");
    OpenServerCheck(fan);
    struct Case {
        const char* pointer;
        // No value takes the field out of the reply, while a value replaces it.
        std::optional<std::string> value;
    };
    for (const auto& [pointer, value] :
         {Case{"/streaming_check_servers", "[]"}, Case{"/streaming_check_servers/0/port", std::nullopt},
          Case{"/streaming_check_servers/0/player_id", std::nullopt}}) {
        fan.server.Malform(CHECK_SERVERS, pointer, value);
        fan.Tap("2Dで確認する");
        fan.Answer("エラー");
        // With the error answered nothing else may be open, so one bad reply brings one popup. The
        // next round of the loop needs this too, as it taps the page again.
        EXPECT_FALSE(PopupDirector::Instance().IsShowPopup()) << pointer;
        EXPECT_TRUE(fan.Sees("VRで確認する")) << pointer;
    }
    fan.server.Fail(CHECK_SERVERS, 500);
    fan.Tap("VRで確認する");
    fan.Answer("エラー");
    EXPECT_FALSE(FindComponent<StreamingSceneController>());
}

TEST(SettingsPagesThreads, ATapWhileTheServersAreAskedForBringsNoSecondRequestOrNotice) {
    Fan fan("server-check-twice");
    OpenServerCheck(fan);
    // Forgets what was asked on the way here, so that the count below covers this page's taps
    // alone.
    fan.server.ClearRequests();
    fan.server.StallReply(CHECK_SERVERS);
    // Taken before the first tap, since TapAt goes by a place on the screen and not by a label.
    const auto vr = fan.PositionOf("VRで確認する");
    fan.Tap("2Dで確認する");
    // Only once the service holds the reply is the second tap sure to fall within the request.
    fan.WaitUntil("the request", [&] { return fan.server.StalledCount() == 1; });
    fan.TapAt(vr);
    StepFrames(3);
    fan.server.Release();
    fan.WaitFor(ServerCheckPagePresenter::SOUND_NOTICE);
    // Gives a wrongly sent second request, or a second notice, time to show itself before the
    // count.
    StepSeconds(1);
    EXPECT_EQ(fan.server.Requests(CHECK_SERVERS).size(), 1u);
    const auto& option = EnterTestRoom(fan);
    EXPECT_EQ(option.VRType, VRType::Swipe) << "the first choice stands";
    // A second notice could have been hidden behind the first, so this is looked at only after the
    // first was answered.
    EXPECT_FALSE(fan.SeesTextContaining("音声が流れます"));
}

/// The date and the coins beside a row's title.
std::pair<std::string, std::string> RowTexts(Fan& fan, const std::string& title) {
    // The card is two levels above the title's label, and the other texts are found by their path
    // from there. A change in the row's nesting breaks this lookup.
    auto& card = *fan.WaitFor(title).Parent()->Parent();
    return {card.Find("Text/Date")->GetComponent<Label>()->Text(),
            card.Find("Amount/Value")->GetComponent<Label>()->Text()};
}

// Follows one list through four requests: the first 25 rows, a failed page, a page without lines,
// and the page that brings the remaining rows. Titles count down from the newest, so row 0 is day
// 40 and row 24 is day 16.
TEST(SettingsPagesThreads, TheCoinHistoryPagesOnAndAsksAgainAfterAFailedPage) {
    Fan fan("coin-history");
    fan.server.AddHistory(40);
    fan.Arrive();
    fan.server.ClearRequests();
    // Index 1 is the second row, day 39, whose coins must then be blank rather than stop the whole
    // page.
    fan.server.Malform(HISTORIES, "/histories/1/quantity", std::nullopt);
    fan.Tap("設定");
    fan.WaitFor("Page/SettingPage");
    Open<CoinHistoryPagePresenter>();
    auto& page = *FindComponent<CoinHistoryPage>();
    fan.WaitUntil("the first page", [&] { return page.List().Count() == 25; });
    // The cover stays a moment, until the first rows stand.
    EXPECT_TRUE(fan.Sees("Cover"));
    StepSeconds(CoinHistoryPage::COVER_HIDE_SECONDS + 0.05);
    EXPECT_FALSE(fan.Sees("Cover"));
    fan.SaveAtRest("coin-history");
    const auto [date, coins] = RowTexts(fan, "ログインボーナス 40日目");
    EXPECT_THAT(date, testing::MatchesRegex(R"([0-9]{4}/[0-9]{2}/[0-9]{2} [0-9]{2}:[0-9]{2})"));
    EXPECT_EQ(coins, "1");
    EXPECT_EQ(RowTexts(fan, "ログインボーナス 39日目").second, "") << "a line without a quantity";

    // Goes to the start first, so that reaching the end is a movement even when the list already
    // stands there.
    const auto scrollToEnd = [&] {
        page.List().SetNormalizedPosition(0);
        StepFrames(2);
        page.List().SetNormalizedPosition(1);
        StepFrames(5);
    };
    fan.server.Fail(HISTORIES, 500);
    scrollToEnd();
    fan.Answer("エラー");
    EXPECT_EQ(page.List().Count(), 25);

    // A page with a token but no lines is no end: a later scroll to the end asks for the page after it.
    const auto secondPage = fan.server.Requests(HISTORIES).back().body;
    // The 14 is the length of the searched text, so the token starts right behind it:
    // "page_token":"abc" gives abc.
    const auto tokenAt = secondPage.find(R"("page_token":")") + 14;
    const auto token = secondPage.substr(tokenAt, secondPage.find('"', tokenAt) - tokenAt);
    ASSERT_FALSE(token.empty());
    // The empty page hands back the very token it was asked with. The request after it therefore
    // has the same body, which is compared at the end. The doubled braces are how the formatter
    // writes single ones.
    fan.server.Malform(HISTORIES, "", fmt::format(R"({{"histories":[],"next_page_token":"{}"}})", token));
    scrollToEnd();
    // The third request must be recorded before replies are stalled, or the empty page itself
    // would be held.
    ASSERT_TRUE(StepUntil([&] { return fan.server.Requests(HISTORIES).size() == 3; }));
    // The service holds the page after it, so that the scroll below surely comes while that page is on its way, and
    // the page cannot land within a scroll's frames and take the view along to the new end.
    fan.server.StallReply(HISTORIES);
    fan.WaitUntil("the page after it", [&] {
        // The empty page may not have been taken in yet when the first scroll comes, and that
        // scroll then asks for nothing. So it is repeated, but only until a request is held.
        if (fan.server.StalledCount() == 0) scrollToEnd();
        return fan.server.StalledCount() == 1;
    });
    // A scroll while that page is still on its way asks for nothing.
    scrollToEnd();
    EXPECT_EQ(page.List().Count(), 25);
    // Read before the release, while the last row in view is still the end of the list.
    const int lastInView = page.List().LastVisibleIndex();
    fan.server.Release();
    fan.WaitUntil("the second page", [&] { return page.List().Count() > 25; });
    StepFrames(3);
    EXPECT_FALSE(fan.Sees("Cover")) << "the cover is for the first rows only";
    // The row that was last in view stays at the bottom edge, with the new rows below it.
    const auto lastTitle = fmt::format("ログインボーナス {}日目", 40 - lastInView);
    // Heights count from the bottom of the screen, so a small y is near the lower edge. With row
    // 24 last in view, the title is day 16.
    EXPECT_LT(fan.PositionOf(lastTitle).y, Screen::Size().y / 3) << lastTitle;
    // Two rows further, day 14 in that example, must be out of view; the row directly below is
    // left open, as part of it may show.
    EXPECT_FALSE(fan.Sees(fmt::format("ログインボーナス {}日目", 40 - lastInView - 2)));
    const int total = page.List().Count();
    scrollToEnd();
    scrollToEnd();
    const auto requests = fan.server.Requests(HISTORIES);
    // The two scrolls above added nothing: four requests are the first page, the failed one, the
    // empty one and the filled one.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_THAT(requests[0].body, HasSubstr(R"("page_token":"")"));
    EXPECT_THAT(requests[0].body, HasSubstr(R"("page_size":25)"));
    EXPECT_EQ(requests[1].body, requests[2].body) << "the failed page is asked for again";
    EXPECT_EQ(requests[2].body, requests[3].body) << "the empty page handed on its token";
    EXPECT_THAT(requests[3].body, testing::Not(HasSubstr(R"("page_token":"")")));
    EXPECT_EQ(page.List().Count(), total) << "the last page had no token";
    fan.WaitFor("ログインボーナス 1日目");
}

TEST(SettingsPagesThreads, AnEmptyCoinHistorySaysSo) {
    Fan fan("coin-history-empty");
    fan.Arrive();
    fan.server.Malform(HISTORIES, "", R"({"histories":[],"next_page_token":""})");
    fan.Tap("設定");
    fan.WaitFor("Page/SettingPage");
    Open<CoinHistoryPagePresenter>();
    fan.WaitFor("コインの履歴はまだありません");
    // No first row ever comes here, so the cover must also go when the list turns out empty.
    EXPECT_FALSE(fan.Sees("Cover"));
    fan.SaveAtRest("empty");
}

}  // namespace
}  // namespace selvik
