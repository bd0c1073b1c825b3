/*
 * Follows welcome lives through the whole client, from the button on the registry scene and from
 * the list of owned tickets. The registry tests replace the master on the server and tap the
 * button, which fetches it and offers its first record. The ticket tests look at where the lives
 * stand: those not watched above the fan's own tickets, the watched ones below them. Much of this
 * depends on scrolling, since a row's text is looked for after the list has jumped to it.
 */
#include <gmock/gmock.h>

#include "core/content/ip_define.h"
#include "core/loading/loading_director.h"
#include "core/master/record.h"
#include "core/popups/popup_director.h"
#include "platform/scene/search.h"
#include "platform/ui/image.h"
#include "shell/entering/enter_event_popup.h"
#include "shell/tickets/ticket_item.h"
#include "shell/welcome/welcome_live_cache.h"
#include "shell/welcome/welcome_live_repository.h"
#include "support/fan.h"
#include "support/log_capture.h"

namespace selvik {

namespace {

using namespace testing;

constexpr char WELCOME_LIVE_BUTTON[] = "ライブを無料で体験する";
constexpr char TWO_D[] = "2Dで見る";
constexpr char OWNED_TICKET[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char MASTER[] = "/common/release/Data/WelcomeLive/*";
constexpr char MASTER_HEADER[] = "id\tip\ttitle\tcoverImageUrl\nint\ttext\ttext\ttext\n";

/// The index of the first row that shows the text, looked for from the top.
int RowOf(Fan& fan, const std::string& text) {
    // Walks down one row at a time and steps the frames, so that the row is on the screen before
    // the text is looked for. The list stays where the search ended, which some callers rely on,
    // and -1 means that no row showed the text.
    for (int index = 0; index < fan.List().Count(); ++index) {
        fan.List().JumpToRow(index);
        StepFrames();
        if (fan.Sees(text)) return index;
    }
    return -1;
}

bool IsAnyPopupOpen() { return PopupDirector::Instance().IsShowPopup(); }

TEST(WelcomeLivesThread, TheRegistryButtonOffersTheFirstWelcomeLive) {
    Fan fan("welcome-registry", false);
    fan.Start();
    fan.WaitFor(WELCOME_LIVE_BUTTON);
    fan.SaveAtRest("registry-select");
    // Forgets the requests of the start, so that the count of one below belongs to the tap alone.
    fan.server.ClearRequests();
    // With status 200 this is no failure but a replaced answer. Id 5 stands before id 1, so the
    // test can tell the first record from the lowest id.
    fan.server.Fail(MASTER, 200,
                    std::string(MASTER_HEADER) + "5\tcorvi\tはじめてのライブ\t\n1\tlumen\tつぎのライブ\t\n");
    fan.Tap(WELCOME_LIVE_BUTTON);
    fan.WaitUntil("the choices", [&] { return fan.CanTap(TWO_D); });
    fan.SaveAtRest("choices");
    EXPECT_THAT(fan.server.RequestedPaths(MASTER), SizeIs(1)) << "the button fetches the master";

    // Started before the choice, since the line that is waited for comes at the end of the
    // download that the choice begins.
    const LogCapture log;
    fan.Tap(TWO_D);
    fan.WaitUntil("the download's question",
                  [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); });
    EXPECT_EQ(IPDefine::GetIPName(), "corvi") << "the title of the master's first record";
    fan.Tap("OK");
    const auto handedOver = [&] {
        return std::ranges::any_of(log.Lines(), [](const std::string& line) {
            return line.find("Entering welcome live 5 in 2D from the registry-select scene") != line.npos;
        });
    };
    // A whole download lies between the OK and this line, hence the generous limit.
    fan.WaitUntil("the hand-over", handedOver, 120);
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), ElementsAre(5));
}

TEST(WelcomeLivesThread, TheRegistryButtonOpensNothingForAnEmptyMasterAndTellsOfAFailedCheck) {
    Fan fan("welcome-registry-failures", false);
    fan.Start();
    fan.WaitFor(WELCOME_LIVE_BUTTON);
    // A first, ordinary round fills the records. The empty master that follows must replace them,
    // not leave the old live on offer.
    fan.Tap(WELCOME_LIVE_BUTTON);
    fan.WaitUntil("the choices", [&] { return fan.CanTap(TWO_D); });
    fan.Tap("Close");
    fan.WaitUntil("the popup to close", [] { return !IsAnyPopupOpen(); });

    // The master that comes now has no record.
    fan.server.ClearRequests();
    fan.server.Fail(MASTER, 200, MASTER_HEADER);
    fan.WaitUntil("the button", [&] { return fan.CanTap(WELCOME_LIVE_BUTTON); });
    fan.Tap(WELCOME_LIVE_BUTTON);
    // An empty master opens nothing that could be waited for. The end of the check is therefore
    // read from the request having arrived and the loading circle having gone.
    fan.WaitUntil("the check",
                  [&] { return !fan.server.RequestedPaths(MASTER).empty() && !FindComponent<LoadingCircle>(); });
    fan.WaitUntil("the scene to take taps again", [&] { return fan.CanTap(WELCOME_LIVE_BUTTON); });
    EXPECT_THAT(WelcomeLiveOutgame::Records(), IsEmpty());
    EXPECT_FALSE(IsAnyPopupOpen());

    fan.server.Cut("/catalog/common/release/*");
    fan.Tap(WELCOME_LIVE_BUTTON);
    fan.SaveAtRest("failed-check");
    fan.Answer("通信エラーが発生しました");
    // A failed check brings its message alone, without the popup of choices behind it.
    EXPECT_FALSE(FindComponent<EnterEventPopup>());
}

TEST(WelcomeLivesThread, OwnTicketsAreFramedByTheWelcomeLivesNotWatchedAndWatched) {
    Fan fan("welcome-tickets");
    fan.Arrive();
    const auto cover = fan.server.Url() + "/pictures/cover-live.png";
    // 11 and 13 stay unwatched and 12 is marked as watched below, so the list has to part
    // neighbours of the master. The cover of 13 is a file address instead of a web one.
    WelcomeLiveOutgame::Create(ParseTable(std::string(MASTER_HEADER) + "11\tcorvi\tはじめてのライブ\t" + cover + "\n" +
                                          "12\tcorvi\tもう一度見たいライブ\t" + cover + "\n" +
                                          "13\tlumen\tとなりの部屋のライブ\tfile:///etc/hostname\n"));
    WelcomeLiveRepository().SaveShownWelcomeLive(12);

    fan.Tap("所持チケット");
    fan.WaitFor("無期限");
    fan.WaitForTickets();
    const int last = fan.List().Count() - 1;
    const int owned = RowOf(fan, OWNED_TICKET);
    // The expected order is 11, 13, the fan's own tickets, then 12. The unwatched lives keep the
    // master's order at rows 0 and 1, and the watched one takes the last row.
    EXPECT_EQ(RowOf(fan, "はじめてのライブ"), 0);
    EXPECT_EQ(RowOf(fan, "となりの部屋のライブ"), 1);
    EXPECT_GT(owned, 1);
    EXPECT_EQ(RowOf(fan, "もう一度見たいライブ"), last);
    EXPECT_LT(owned, last);

    // Called for its scrolling, not its result: the row has to be on the screen for Find to reach
    // it.
    RowOf(fan, "はじめてのライブ");
    fan.WaitUntil("the cover", [&] {
        const auto& first = *fan.Find("はじめてのライブ")->GetComponentInParent<TicketItem>();
        // The cover is black until its picture has arrived, and white then shows the picture in
        // its own colours.
        return first.Owner().Find("Card/Cover")->GetComponent<Image>()->GetColor() == Color::White();
    });
    fan.Save("owned-welcome-cover");

    // A cover that is not on the web is not fetched, and the row stays black.
    RowOf(fan, "となりの部屋のライブ");
    // Time enough for a fetch to show itself, if there were one.
    StepSeconds(1);
    fan.Save("owned-welcome");
    const auto& row = *fan.Find("となりの部屋のライブ")->GetComponentInParent<TicketItem>();
    EXPECT_EQ(row.Owner().Find("Card/Cover")->GetComponent<Image>()->GetColor(), Color::Black());
    for (const char* text : {"無期限", "-", "入場する"}) EXPECT_TRUE(fan.Sees(text)) << text;

    fan.Tap("入場する");
    fan.WaitUntil("the choices", [&] { return fan.CanTap(TWO_D); });
    fan.Tap("Close");
    fan.WaitUntil("the popup to close", [] { return !IsAnyPopupOpen(); });
    // Opening the choices and closing them again does not count as watching, so 12 is still alone.
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), ElementsAre(12));
}

TEST(WelcomeLivesThread, AWatchedWelcomeLiveStaysAfterEveryPageOfTickets) {
    Fan fan("welcome-pages");
    fan.server.AddEvents(110, true);
    fan.Arrive();
    WelcomeLiveRepository().SaveShownWelcomeLive(1);
    fan.Tap("所持チケット");
    // 101 rows are the hundred of the first page and the watched live after them, which is why row
    // 100 shows it.
    fan.WaitUntil("the first page", [&] { return fan.List().Count() == 101 && !fan.Sees("LoadingCircle"); });
    fan.List().JumpToRow(100);
    StepFrames();
    EXPECT_TRUE(fan.Sees("はじめてのライブ"));

    // At the bottom, which asks for the next page.
    fan.WaitUntil("the second page", [&] { return fan.List().Count() > 101; });
    StepFrames();
    // New tickets are in view where the welcome live was, which does not linger there.
    EXPECT_FALSE(fan.Sees("はじめてのライブ"));
    // Counted again, because the second page made the list longer and pushed the live further
    // down.
    const int last = fan.List().Count() - 1;
    EXPECT_EQ(RowOf(fan, "はじめてのライブ"), last);
}

}  // namespace
}  // namespace selvik
