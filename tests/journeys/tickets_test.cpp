/*
 * Plays a fan's way through the ticket pages against a sample server: applying, lotteries, time
 * slots, paging, downloads, offers and coin purchases. Each test makes its own Fan, prepares the
 * server's state or faults, and then taps what is on the screen. Whatever the app has to find at
 * its start is set up before it arrives or starts, and a fault comes before the tap that is to
 * meet it. Results are checked from both sides, by what the fan sees and by the requests and coins
 * that the server counted.
 */
#include <gmock/gmock.h>

#include "core/content/catalog.h"
#include "core/popups/popup_director.h"
#include "platform/base/clock.h"
#include "platform/store/store_files.h"
#include "platform/ui/box.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/slider.h"
#include "platform/web/web_view.h"
#include "service/coins/point_balance.h"
#include "support/fan.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using namespace testing;

// The tests find rows, buttons and messages by their wording, so these strings have to match the
// app's and the sample data's to the letter, line breaks included.
constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char ENCORE[] = "CORVI アンコールナイト";
constexpr char TALK[] = "LUMEN 個別トーク会";
constexpr char APPLY[] = "/v1/event/entry_event";
constexpr char PAY[] = "/v1/user_pricing/pay";
constexpr char APPLIED[] = "お申し込みが完了しました";
constexpr char NO_CONNECTION[] = "通信エラーが発生しました\n通信状況をご確認ください";

bool IsAnyPopupOpen() { return PopupDirector::Instance().IsShowPopup(); }

TEST(TicketsJourneyThreads, FromTheListToAnOwnedTicket) {
    Fan fan("tickets");
    fan.Arrive();
    fan.WaitFor("3,000");
    fan.ScrollTo(ENCORE);
    fan.SaveAtRest("on-sale");

    fan.OpenDetail(ENCORE);
    fan.SaveAtRest("detail");
    fan.Tap("Entry");
    fan.WaitFor("申し込む");
    fan.SaveAtRest("confirm");
    // The position is taken once and tapped twice, so the second tap lands on the same spot
    // whatever is there by then. The single request counted below shows that an impatient double
    // tap applies only once.
    const Vec2 button = fan.PositionOf("申し込む");
    fan.TapAt(button);
    fan.TapAt(button);
    fan.WaitFor("2,200");
    fan.SaveAtRest("applied");
    fan.Answer(APPLIED);
    EXPECT_THAT(fan.server.Requests(APPLY), SizeIs(1));
    // The encore costs 800 of the 3,000 coins.
    EXPECT_EQ(fan.server.Coins(), 2200);
    EXPECT_THAT(UsageEvents(), Contains(StartsWith("entry_event ")));
    EXPECT_FALSE(IsAnyPopupOpen());
    fan.WaitFor("購入済み");

    fan.PressBack();
    fan.Tap("所持チケット");
    fan.WaitFor("入場する");
    fan.ScrollTo(ENCORE);
    fan.SaveAtRest("owned");

    fan.Tap("販売チケット");
    fan.OpenDetail("LUMEN 月あかりトークライブ");
    fan.Tap("Entry");
    fan.WaitFor("確認して進む");
    fan.SaveAtRest("purchase-note");
    fan.Tap("確認して進む");
    // The note has to be gone before the next tap, which is meant for what comes after it.
    fan.WaitUntilGone("確認して進む");
    fan.Tap("キャンセル");
    fan.Tap("Close");

    fan.OpenDetail("LUMEN プレミアムライブ");
    fan.WaitFor("当選発表");
    fan.SaveAtRest("lottery");
    fan.Tap("Close");

    fan.WaitFor("Unread");
    fan.Tap("Announces");
    fan.WaitUntil("the page", [] { return FindComponent<WebView>()->Progress() == 100; });
    fan.SaveAtRest("announcements");
    EXPECT_THAT(fan.server.Requests("/announces"), SizeIs(1));
    fan.PressBack();
    fan.Tap("Plus");
    fan.WaitFor("¥490");
    // The announcements have been read, so the mark is gone. The web view is looked for among
    // inactive objects too, which shows that it was removed and not just hidden.
    EXPECT_FALSE(fan.Sees("Unread") || FindComponent<WebView>(Inactive::Include));
}

// The price of 1,200 leaves the purse at once, 3,000 to 1,800, although the draw is still to come.
TEST(TicketsJourneyThreads, ALotteryEntryIsOwnedAndItsHeldCoinsAreInTheHistory) {
    constexpr char LOTTERY[] = "LUMEN プレミアムライブ";
    constexpr char HELD[] = "LUMEN プレミアムライブ（抽選のお申し込み・お預かり）";
    Fan fan("tickets-lottery");
    fan.Arrive();
    fan.WaitFor("3,000");
    fan.OpenDetail(LOTTERY);
    fan.Tap("Entry");
    fan.WaitFor("申し込む");
    fan.Tap("申し込む");
    fan.WaitFor("1,800");
    fan.Answer(APPLIED);
    fan.WaitFor("購入済み");
    fan.SaveAtRest("applied");

    // The entry is among her tickets until the draw.
    fan.PressBack();
    fan.Tap("所持チケット");
    fan.WaitForTickets();
    fan.ScrollTo(LOTTERY);
    fan.SaveAtRest("owned");

    // And the coins that the service holds for it have their line in the history, so that the lines add up to what
    // she holds.
    fan.Tap("設定");
    fan.WaitFor("メニュー");
    // Turns the wheel only until the button can be tapped, and gives up after 30 turns; the tap
    // that follows then shows whether it was reached.
    for (int turn = 0; turn < 30 && !fan.CanTap("COIN履歴"); ++turn) fan.Wheel("Page/SettingPage", {0, -2});
    fan.Tap("COIN履歴");
    fan.WaitFor(HELD);
    fan.WaitUntilGone("Cover");
    fan.SaveAtRest("history");
    EXPECT_TRUE(fan.Sees("-1,200"));
    EXPECT_EQ(fan.server.Coins(), 1800);
}

TEST(TicketsJourneyThreads, ScrollingToTheEndFetchesTheNextPageOnce) {
    Fan fan("tickets-pages");
    fan.server.AddEvents(110);
    fan.Arrive();
    // The first page is full at 100 rows, which tells the list that there may be more.
    ASSERT_EQ(fan.List().Count(), 100);
    fan.List().JumpToRow(98);
    // Many turns at the end of the list, which must still add up to a single request for the
    // second page.
    for (int turn = 0; turn < 20; ++turn) fan.Wheel("List", {0, -3});
    fan.WaitUntil("the second page", [&] { return fan.List().Count() > 100; });

    // Six seconds are more than the five that must lie between two fetches, so only the lack of
    // further pages can keep a third request away.
    StepSeconds(6);
    fan.List().SetNormalizedPosition(1);
    StepSeconds(1);
    EXPECT_THAT(fan.server.Requests("/v1/event/list"), SizeIs(2));
}

TEST(TicketsJourneyThreads, AnotherNextPageWaitsFiveSecondsAfterTheLast) {
    Fan fan("tickets-three-pages");
    fan.server.AddEvents(210);
    fan.Arrive();
    const auto scrollToTheEnd = [&] {
        // Starts from the rows loaded by now, so the same call reaches the new end after each
        // page.
        fan.List().JumpToRow(fan.List().Count() - 2);
        for (int turn = 0; turn < 20; ++turn) fan.Wheel("List", {0, -3});
    };
    // Taken before the first scroll, so the second page is asked for at this time or later. Until
    // 4.5 s after it the five seconds cannot be over, however long that page took to arrive.
    const double first = Clock::Time();
    scrollToTheEnd();
    fan.WaitUntil("the second page", [&] { return fan.List().Count() > 100; });
    // Keeps asking for more all through the wait, as a single scroll would not show that the
    // requests are held back.
    while (Clock::Time() < first + 4.5) {
        scrollToTheEnd();
        StepFrames(6);
    }
    EXPECT_THAT(fan.server.Requests("/v1/event/list"), SizeIs(2));

    StepSeconds(1);
    scrollToTheEnd();
    fan.WaitUntil("the third page", [&] { return fan.List().Count() > 200; });
    EXPECT_THAT(fan.server.Requests("/v1/event/list"), SizeIs(3));
}

// Tries both sides of the limit for a price of 800: 799 is refused before any request is sent, and
// 800 is enough and leaves 0.
TEST(TicketsJourneyThreads, OneCoinShortSendsNothingAndTheExactPriceIsEnough) {
    Fan fan("tickets-short");
    fan.server.SetCoins(799);
    fan.Arrive();
    fan.OpenDetail(ENCORE);
    fan.Tap("Entry");
    fan.Tap("申し込む");
    fan.Answer("COINが足りません");
    EXPECT_FALSE(IsAnyPopupOpen());
    EXPECT_THAT(fan.server.Requests(APPLY), IsEmpty());

    // Coming back to the app reloads the balance.
    fan.server.SetCoins(800);
    // The server's coins changed behind the app's back, and losing and regaining the focus stands
    // for leaving the app and coming back.
    fan.SetFocus(false);
    fan.SetFocus(true);
    fan.WaitUntil("the balance", [&] { return fan.WaitFor("Purse/Coins").GetComponent<Label>()->Text() == "800"; });
    fan.Tap("Entry");
    fan.Tap("申し込む");
    fan.Answer(APPLIED);
    EXPECT_EQ(fan.server.Coins(), 0);
}

TEST(TicketsJourneyThreads, AnApplicationWhoseReplyWasLostIsNotOfferedAgain) {
    Fan fan("tickets-lost");
    fan.Arrive();
    fan.OpenDetail(ENCORE);
    // The server still takes the application and its coins, and only its answer goes missing. The
    // app sees a connection error and has to find out for itself that the ticket is owned.
    fan.server.LoseReply(APPLY);
    fan.Tap("Entry");
    fan.Tap("申し込む");
    fan.Answer(NO_CONNECTION);
    fan.WaitFor("購入済み");
    fan.WaitFor("2,200");
    EXPECT_FALSE(IsAnyPopupOpen() || fan.Sees("Entry"));
}

TEST(TicketsJourneyThreads, ATalkIsBoughtByItsTimeSlot) {
    Fan fan("tickets-talk");
    fan.Arrive();
    fan.OpenDetail(TALK);
    fan.Tap("時間帯を選択する");
    fan.WaitFor("×売り切れ");
    // A slot that is sold out stays in the list but takes no tap.
    EXPECT_FALSE(fan.CanTap("×売り切れ"));
    fan.Tap("販売中");
    fan.WaitFor("申し込む");
    fan.SaveAtRest("confirm");
    fan.Tap("申し込む");
    // The second text is the button to press in the popup, the one that leads back to the slots
    // instead of away from them.
    fan.Answer(APPLIED, "続けて申し込む");
    fan.WaitFor("購入済み");
    EXPECT_FALSE(fan.CanTap("購入済み") || fan.Sees("申し込む"));
    fan.SaveAtRest("slots");
    // The request has to name the chosen slot, as the event alone would not tell which time was
    // bought.
    EXPECT_THAT(fan.server.Requests(APPLY).at(0).body, HasSubstr("event_schedule_id"));
    // The talk costs 600 of the 3,000 coins.
    EXPECT_EQ(fan.server.Coins(), 2400);
}

TEST(TicketsJourneyThreads, ATicketWhoseSlotHasEndedSaysSoAndCannotBeEntered) {
    Fan fan("tickets-ended");
    // Given before the fan arrives, so the ticket is there when the app first loads its lists.
    fan.server.GiveTicket(sample::SlotId(sample::TALK));
    // The running slots began at most ten minutes ago and last an hour.
    fan.server.AdvanceClock(55 * 60);
    fan.Arrive();
    fan.Tap("所持チケット");
    fan.WaitForTickets();
    fan.ScrollTo(TALK);
    fan.WaitFor("終了");
    fan.SaveAtRest("owned-ended");
    // An owned ticket would otherwise offer to enter or say that the show is on. The list and the
    // detail page are both checked, since each shows the state in its own place.
    EXPECT_FALSE(fan.Sees("入場する") || fan.Sees("開演中"));
    fan.OpenDetail(TALK);
    fan.SaveAtRest("detail-ended");
    EXPECT_FALSE(fan.Sees("入場する") || fan.Sees("開演中"));
}

TEST(TicketsJourneyThreads, ContentIsFetchedAheadOfTime) {
    Fan fan("tickets-download");
    // The event and its slot each have a start time, so both are moved, which makes the live one
    // that is still to come.
    fan.server.ChangeEvent(sample::OPEN_LIVE, R"({"start_time": 1500})");
    fan.server.ChangeSlot(sample::SlotId(sample::OPEN_LIVE), R"({"scheduled_start_time": 1500})");
    fan.Arrive();
    // Remembered to show that merely offering the download on the row does not switch the catalog
    // in use.
    const auto common = SelvikAssetCatalog::Catalog;
    fan.Tap("所持チケット");
    // The welcome live comes first among the own tickets.
    fan.WaitFor("無期限");
    fan.ScrollTo(OPEN_LIVE);
    fan.WaitFor("開演まであと");
    fan.WaitFor("最新ダウンロードあり");
    fan.SaveAtRest("badge");
    EXPECT_EQ(SelvikAssetCatalog::Catalog, common);

    fan.OpenDetail(OPEN_LIVE);
    fan.WaitFor("事前にデータをダウンロード");
    fan.SaveAtRest("detail");
    // Lets three files through and holds the fourth, so that the progress can be looked at
    // halfway.
    fan.server.Stall({"/content/*", 1, 3});
    fan.Tap("事前にデータをダウンロード");
    fan.Answer("最新データをダウンロードしますか?");
    fan.WaitUntil("the fourth file", [&] { return fan.server.StalledCount() == 1; });
    StepSeconds(0.5);
    // Saved without waiting for rest, because the download is still under way.
    fan.Save("progress");
    fan.server.Release();
    fan.Answer("ダウンロードが完了しました");
    fan.WaitFor("ダウンロード済み");
    fan.SaveAtRest("done");
    fan.Tap("Close");
    fan.WaitFor("Download/Frame");
    // The row in the list has to learn of the download that was made on the detail page.
    fan.WaitUntil("the row's badge", [&] { return fan.Sees("開演まであと") && fan.Sees("ダウンロード済み"); });
}

TEST(TicketsJourneyThreads, AFailedTabKeepsItsRowsAsTheyWereAndTakesInput) {
    Fan fan("tickets-failed-tab");
    fan.Arrive();
    // Only the request for the own tickets fails. The rows of the other tab must stay in place and
    // still scroll, and the purchased mark must not turn into a way in.
    fan.server.Cut("/v1/event/list_tickets");
    fan.Tap("所持チケット");
    fan.Answer(NO_CONNECTION);
    fan.ScrollTo(ENCORE);
    fan.ScrollTo(OPEN_LIVE);
    EXPECT_TRUE(fan.Sees("購入済み"));
    EXPECT_FALSE(fan.Sees("入場する"));

    fan.server.Stall("/v1/product/*");
    fan.Tap("Plus");
    // The wait is given 25 s because the app has to run into its own time-out first.
    fan.WaitUntil("the time-out", [&] { return fan.Sees("エラーが発生しました。"); }, 25);
    fan.server.Release();
    fan.Answer("エラーが発生しました。");
    // With the server gone altogether each tab must still answer a tap with the message, so a
    // failure may not leave the input blocked.
    fan.server.Stop();
    fan.Tap("チケット");
    fan.Answer(NO_CONNECTION);
    fan.Tap("所持チケット");
    fan.Answer(NO_CONNECTION);
}

TEST(TicketsJourneyThreads, AnOfferThatIsOpenAtStartUpCanBePaid) {
    Fan fan("tickets-offer");
    fan.server.OpenOffer();
    fan.Start();
    // Each icon's box must have the size of its texture, so that it is drawn neither stretched nor
    // shrunk.
    for (const char* icon : {"Less", "More"}) {
        const auto& shown = fan.WaitFor(icon);
        const auto picture = shown.GetComponent<Image>()->GetTexture();
        EXPECT_EQ(shown.GetComponent<Box>()->Size(), Vec2(picture->Width(), picture->Height())) << icon;
    }
    fan.WaitFor("Banner");
    const auto chosen = [&] { return fan.WaitFor("Chosen/Amount").GetComponent<Label>()->Text(); };
    fan.SaveAtRest("offer");
    // The long drag runs into the left end, so the second one starts from a known place wherever
    // the slider stood before.
    fan.Drag("SliderDisc", {-1000, 0});
    fan.Drag("SliderDisc", {70, 0});
    const int amount = std::stoi(chosen());
    ASSERT_GT(amount, 0);

    fan.Tap("決定");
    fan.WaitFor("支払う");
    fan.SaveAtRest("confirm");
    // Moves the slider while the confirmation is open. The coins below must go down by the amount
    // read before, which is the one that was confirmed.
    FindComponent<Slider>()->SetValue(99);
    fan.Tap("支払う");
    fan.WaitFor("UserPricingThankYouPopup/PopupPanel/Banner");
    fan.SaveAtRest("thanks");
    fan.Tap("OK");
    EXPECT_FALSE(IsAnyPopupOpen());
    EXPECT_EQ(fan.server.Coins(), sample::COINS - amount);
    EXPECT_THAT(UsageEvents(), Contains(HasSubstr("close")));
}

TEST(TicketsJourneyThreads, AnOfferCanBePutOffOrDeclined) {
    Fan fan("tickets-offer-declined");
    fan.server.SetCoins(0);
    fan.server.OpenOffer();
    fan.Start();
    fan.WaitFor("COINが不足しています");
    fan.WaitFor("More");
    fan.SaveAtRest("short");
    EXPECT_FALSE(fan.CanTap("決定"));
    // Having chosen to see the offer again, she goes back and nothing is sent to the server.
    fan.Tap("次回も表示する");
    fan.Tap("戻る");
    fan.Answer("販売チケット一覧に戻ります");
    EXPECT_THAT(fan.server.Requests(PAY), IsEmpty());

    fan.Tap("販売チケット");
    // This time she goes back without that choice. It counts as declining, and the server hears of
    // it in exactly one request.
    fan.Tap("戻る");
    fan.Answer("販売チケット一覧に戻ります");
    fan.WaitUntil("the offer to close", [] { return !IsAnyPopupOpen(); });
    EXPECT_THAT(fan.server.Requests(PAY), SizeIs(1));
}

TEST(TicketsJourneyThreads, AnOfferWhoseReplyWasLostIsChargedOnceAndThePurseFollows) {
    Fan fan("tickets-offer-lost");
    fan.server.OpenOffer();
    // The first payment is taken although its answer is lost, so the coins left after it are the
    // measure for the second try.
    fan.server.LoseReply(PAY);
    fan.Start();
    fan.Tap("決定");
    fan.Tap("支払う");
    fan.Answer(NO_CONNECTION);
    const auto left = fan.server.Coins();
    ASSERT_LT(left, sample::COINS);

    // Paying again after the error must lead to the thanks without a second charge, and the app's
    // own balance must come to match the server's.
    fan.Tap("決定");
    fan.Tap("支払う");
    fan.WaitFor("UserPricingThankYouPopup/PopupPanel/Banner");
    fan.WaitUntil("the balance", [&] { return UsableCoins() == left; });
    EXPECT_EQ(fan.server.Coins(), left);
}

TEST(TicketsJourneyThreads, AnOfferWaitsForOtherPopupsAndDoesNotOutliveTheLogin) {
    Fan fan("tickets-offer-waits");
    fan.server.OpenOffer();
    // A failing event list puts an error popup on the screen at the same start at which the offer
    // comes up.
    fan.server.Fail("/v1/event/list", 502, "<html>");
    fan.Start();
    fan.WaitUntil("the offer's text", [&] { return !fan.server.Requests("/v1/user_pricing/*").empty(); });
    fan.WaitFor(NO_CONNECTION);
    // The offer's request has already been made, so after this second only the open popup can be
    // what holds it back.
    StepSeconds(1);
    EXPECT_FALSE(fan.Sees("決定"));
    fan.Answer(NO_CONNECTION);

    fan.Tap("決定");
    // The tokens become invalid while the offer is open, so the payment ends the login. That the
    // login button can be tapped shows that the offer no longer covers it.
    fan.server.RevokeTokens();
    fan.Tap("支払う");
    fan.Answer("エラーコード: ");
    fan.WaitUntil("the way in", [&] { return fan.CanTap("ログイン"); });
}

TEST(TicketsJourneyThreads, AnInterruptedPurchaseIsCreditedOnceAtTheNextStartAfterTheOffers) {
    constexpr char RECEIPTS[] = "/v1/product/purchase";
    Fan fan("tickets-recovery");
    fan.Arrive();
    // The purchase goes through in the store, but its receipt cannot be handed in, which leaves a
    // purchase that is paid and not yet credited.
    fan.server.Cut(RECEIPTS);
    fan.Tap("Plus");
    fan.Tap("¥490");
    fan.Answer("500COINを購入しますか？");
    fan.Tap("購入する");
    // The restart must come after the app has tried to send the receipt, or there would be no
    // purchase to recover.
    fan.WaitUntil("the receipt", [&] { return !fan.server.Requests(RECEIPTS).empty(); });

    fan.server.OpenOffer();
    fan.Restart();
    fan.Tap("戻る");
    // Leaves the app five seconds in which it could ask about the purchase too early, while the
    // offer is still being answered.
    StepSeconds(5);
    EXPECT_FALSE(fan.SeesTextContaining("COIN購入処理中"));
    fan.Answer("販売チケット一覧に戻ります");
    fan.WaitUntil("the question", [&] { return fan.SeesTextContaining("COIN購入処理中"); });
    fan.SaveAtRest("question");
    // Nothing may be credited before she has answered the question.
    EXPECT_THAT(fan.server.Ledger("receipt"), IsEmpty());
    fan.Answer("COIN購入処理中");
    fan.Answer("500COINを購入しました");
    fan.WaitFor("3,500");
    // One entry for 500 coins takes 3,000 to 3,500, and with no purchase left pending the next
    // start has nothing to credit again.
    EXPECT_THAT(fan.server.Ledger("receipt"), SizeIs(1));
    EXPECT_THAT(PendingPurchases::Load(), IsEmpty());
}

}  // namespace

}  // namespace selvik
