#include <fmt/format.h>
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/popups/popup_director.h"
#include "core/util/screen_util.h"
#include "core/visit/in_game_option.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/gifts/gift_repositories.h"
#include "live/gifts/live_gift_popups.h"
#include "live/gifts/send_gift_comment_use_case.h"
#include "live/room_status/room_status_controller.h"
#include "platform/scene/search.h"
#include "service/clients/interaction_service_api_client.h"
#include "service/coin_shop/coin_purchase_popup.h"
#include "service/coins/point_balance.h"
#include "service/session/user.h"
#include "service/wiring/implements_factory.h"
#include "support/popups_test.h"

// Stand-ins for the comment log's side, entered under their real interfaces. The repository sends gifts to the
// development server as the real one does.
namespace selvik::gift_fakes {

// Lets a gift through to the server and throws from the other sending calls and the balance
// reload, so a gift flow that strays into one of them fails at once instead of passing quietly.
struct CommentRepository final : ICommentRepository {
    Observable<api::SelvikComment> SendComment(int, std::string) override { throw std::logic_error("not a gift"); }
    Observable<GiftCommentReply> SendGiftComment(int eventId, std::string text, int price) override {
        // The lambda runs when the reply arrives and takes the comment and the new balance out of
        // it with value(), so both are expected in a successful reply.
        return APICommon::CreateApiObservable(InteractionServiceApiClient::SendGiftComment, eventId, text, price)
            .Map([](const api::SelvikCreateGiftCommentResponse& reply) {
                return GiftCommentReply(reply.Comment.value(), reply.Balance.value());
            });
    }
    Observable<StampReply> SendStamp(int, int) override { throw std::logic_error("not a gift"); }
    Observable<> ReloadPointBalance() override { throw std::logic_error("not a gift"); }
    std::shared_ptr<LiveCommentLogNodeData> AddCommentData(const api::SelvikComment& comment) override {
        return std::make_shared<LiveCommentLogNodeData>(comment);
    }
    CommentLog& GetCommentData() override { return log; }
    std::shared_ptr<LiveCommentLogNodeData> AddStampData(int, std::string, std::string) override { return {}; }

    CommentLog log;
};

struct AddCommentDataUseCase final : IAddCommentDataUseCase {
    // Static because the factory builds the use case: the cases read the list without holding the
    // instance that filled it.
    static inline std::vector<api::SelvikComment> added;

    std::shared_ptr<LiveCommentLogNodeData> Execute(api::SelvikComment comment) override {
        added.push_back(comment);
        return std::make_shared<LiveCommentLogNodeData>(comment);
    }
};

}  // namespace selvik::gift_fakes

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

// Requests are looked up by this path, and replies are lost or stalled by it. It has to stay the
// path that SendGiftComment uses, or the arranged failures would hit nothing and the lookups would
// find nothing.
constexpr const char* GIFT = "/v1/interaction/create_gift_comment";
constexpr const char* FIELD = "Field";
constexpr const char* SEND = "送信する";
/// The second of the prices [100, 300, 500].
constexpr const char* PRICE_300 = "Price2";
constexpr const char* SHORTAGE = "COINが不足しています\nCOIN購入画面を開きますか？";

// Sets up an open live in landscape with the default prices, and collects sent rows and toasts as
// they are published.
class GiftPopupsThread : public PopupsTest {
protected:
    GiftPopupsThread() {
        // The first answer for an interface stays, so these go ahead of anything that asks for the real ones.
        ImplementsFactory::Add<gift_fakes::CommentRepository, ICommentRepository>();
        ImplementsFactory::Add<gift_fakes::AddCommentDataUseCase, IAddCommentDataUseCase>();
        ImplementsFactory::Create<ICommentRepository>("selvik.gift_fakes");
        ImplementsFactory::Create<IAddCommentDataUseCase>("selvik.gift_fakes");

        auto option = std::make_shared<InGameOption>();
        // The gift request carries this id, and the case that reads the request body compares
        // event_id with it.
        option->EventID = sample::OPEN_LIVE;
        InGameOptionObject::Create<InGameOptionObject>(option);
        ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
        // The draft is static, so text left by an earlier popup would otherwise turn up in the
        // field of the next one.
        LiveGiftCommentInputPopup::NowInputComment.clear();
        SetPrices({100, 300, 500});

        // Both handlers capture the fixture and push into its vectors, so they must be gone before
        // it is; the destructor disposes of them.
        LiveCommentInputUI::OnSendComment::ReceiveGlobal([this](const auto& message) {
            sentRows.push_back(message.param1);
        }).AddTo(subscriptions);
        LiveToaster::RegisterToasterMessage::ReceiveGlobal([this](const auto& message) {
            toasts.push_back(message.param1);
        }).AddTo(subscriptions);
    }
    ~GiftPopupsThread() override { subscriptions.Dispose(); }

    // Call it while the price popup is closed: the cases store the list first and then open the
    // popup, which reads it.
    static void SetPrices(std::vector<int> prices) {
        ImplementsFactory::Create<ISaveGiftCoinPriceListUseCase>()->Execute(std::move(prices));
    }
    // Zero tells that both the price popup and the text popup are gone, which is how the cases
    // recognise a finished gift.
    static int PopupCount() { return static_cast<int>(FindComponents<BasePopup>().size()); }

    /// Opens the prices with that many coins to spend, and waits until they show.
    void OpenPrices(int coins = sample::COINS) {
        // Set ahead of the popup, so that the balance it shows can already be this one.
        server.SetCoins(coins);
        PopupDirector::Instance().CreatePopup<LiveGiftPriceSelectPopupPresenter>();
        user.WaitFor("送るCOINを選択してください");
        // The balance shows with thousands separators.
        const auto shown = fmt::format("{}", fmt::group_digits(coins));
        // Waits for the client's own balance as well as the label. A price tapped against a stale
        // balance could lead to the wrong popup, the text instead of the shortage or the other way
        // round.
        user.WaitUntil("the coins", [&] { return UsableCoins() == coins && user.Sees(shown); });
    }
    /// Opens the text popup of a price from the prices.
    void OpenText() {
        // Opens with the default coins, which have to cover 300, or the shortage question would
        // come up instead of the field.
        OpenPrices();
        user.Tap(PRICE_300);
        user.WaitFor(FIELD);
    }
    /// At the end of the field's text.
    void TypeAtTheEnd(std::string_view text) {
        // The tap starts the editing and End moves the cursor behind any draft, so "とう" typed
        // after "おめで" gives "おめでとう" wherever the tap landed.
        user.Tap(FIELD);
        user.PressKey(Key::End);
        user.Type(text);
    }
    // Waits for the field first, so it can be called straight after a price was tapped.
    std::string FieldText() { return user.WaitFor(FIELD).GetComponent<TextField>()->Text(); }

    /// Pictures of its own, in build/pictures/live-gift-popups.
    Driver user{"live-gift-popups"};
    std::vector<std::shared_ptr<LiveCommentLogNodeData>> sentRows;
    std::vector<std::string> toasts;
    CompositeDisposable subscriptions;
};

// Opens the popup with three, one and no stored prices in turn, closing it in between so that each
// opening starts from the list just stored.
TEST_F(GiftPopupsThread, ShowsEachPriceOnAButtonAndHidesTheSpareOnes) {
    OpenPrices(1234);
    for (const char* price : {"100", "300", "500"}) EXPECT_TRUE(user.Sees(price)) << price;
    EXPECT_THAT(FindComponents<LiveGiftPriceNode>(), SizeIs(3));
    user.Save("prices");
    user.Tap("Close");
    user.WaitUntilGone("送るCOINを選択してください");

    SetPrices({100});
    OpenPrices(1234);
    EXPECT_TRUE(user.Sees("100"));
    EXPECT_FALSE(user.Sees("300"));
    EXPECT_FALSE(user.Sees("500"));

    // An empty list shows no price.
    user.Tap("Close");
    user.WaitUntilGone("送るCOINを選択してください");
    SetPrices({});
    OpenPrices(1234);
    EXPECT_FALSE(user.Sees("100"));
}

// Checks both sides of the boundary for the price of 300: with 299 coins the question to buy more
// comes, with exactly 300 the text popup opens.
TEST_F(GiftPopupsThread, APriceBeyondTheUsableCoinsAsksToBuyMore) {
    OpenPrices(299);
    user.Save("prices-299-coins");
    user.Tap(PRICE_300);
    user.WaitFor(SHORTAGE);
    // The question replaces the step to the text; the field must not have opened behind it.
    EXPECT_FALSE(user.Sees(FIELD));
    StepSeconds(0.5);
    user.Save("too-few-coins");
    user.Tap("キャンセル");
    user.WaitUntilGone(SHORTAGE);
    user.Tap("Close");
    user.WaitUntilGone("送るCOINを選択してください");

    OpenPrices(300);
    user.Tap(PRICE_300);
    user.WaitFor(FIELD);
    EXPECT_FALSE(user.Sees(SHORTAGE));
}

TEST_F(GiftPopupsThread, EndedCoinSalesShowTheNoticeInsteadOfTheShop) {
    // With these products off sale, OK on the shortage leads to the notice, and no shop popup is
    // created at all.
    server.DelistProducts({"coin_120", "coin_500", "coin_1000", "coin_3000", "coin_5000"});
    OpenPrices(299);
    user.Tap(PRICE_300);
    user.WaitFor(SHORTAGE);
    user.Tap("OK");
    user.WaitUntil("the notice", [&] { return user.SeesTextContaining("COINの販売は終了いたしました"); });
    EXPECT_THAT(FindComponents<CoinPurchaseForLivePopup>(), IsEmpty());
    user.Tap("OK");

    // The notice does not keep the next attempt away.
    user.Tap("COINを購入");
    user.WaitUntil("the notice again", [&] { return user.SeesTextContaining("COINの販売は終了いたしました"); });
}

TEST_F(GiftPopupsThread, TheShopOpensOnTopOfThePrices) {
    OpenPrices(299);
    user.Tap(PRICE_300);
    user.WaitFor(SHORTAGE);
    user.Tap("OK");
    user.WaitUntil("the shop", [] { return FindComponents<CoinPurchaseForLivePopup>().size() == 1; });
    // The shop is added above the prices and does not replace them.
    EXPECT_TRUE(user.Sees("送るCOINを選択してください"));
}

// Both buttons publish one closing of the text popup and keep the draft. Back returns to the
// prices, while Close takes those away too.
TEST_F(GiftPopupsThread, CloseTakesBothPopupsAndBackOnlyTheTextKeepingWhatWasTyped) {
    int closings = 0;
    LiveGiftCommentInputPopup::OnClosed::ReceiveGlobal([&] { ++closings; }).AddTo(subscriptions);
    auto account = UserCache::Instance().UserProperty().Get().value();
    // The account gets an icon that the development server can serve, before the popup opens, so
    // that the wait for "Picture" further down can end.
    account.IconUrlLarge = server.Url() + "/pictures/icon-2.png";
    UserCache::Instance().UpdateUser(account);
    LiveGiftCommentInputPopup::NowInputComment = "おめで";
    OpenText();
    EXPECT_EQ(FieldText(), "おめで");
    EXPECT_TRUE(user.Sees("Confirm"));
    TypeAtTheEnd("とう");
    user.WaitFor("Picture");
    user.Save("text");
    // Tapped while the field is still being edited, without Enter, so the part just typed has to
    // reach the draft on closing.
    user.Tap("Back");
    user.WaitUntilGone(FIELD);
    EXPECT_TRUE(user.Sees("送るCOINを選択してください"));
    EXPECT_EQ(LiveGiftCommentInputPopup::NowInputComment, "おめでとう");
    // Gives the closing message a step to arrive before the count is read.
    StepFrames();
    EXPECT_EQ(closings, 1);

    user.Tap(PRICE_300);
    EXPECT_EQ(FieldText(), "おめでとう");
    TypeAtTheEnd("！");
    user.PressKey(Key::Enter);
    user.Tap("Close");
    user.WaitUntil("both closed", [] { return PopupCount() == 0; });
    EXPECT_EQ(LiveGiftCommentInputPopup::NowInputComment, "おめでとう！");
    EXPECT_EQ(closings, 2);
    // Neither way of closing may send the typed text as a gift.
    EXPECT_TRUE(server.Requests(GIFT).empty());
}

TEST_F(GiftPopupsThread, TheConfirmationShowsForAnyTextButBlanks) {
    OpenText();
    // Space, ideographic space (U+3000) and newline count as blanks, alone or together. One other
    // character is enough to show the confirmation, even behind a leading ideographic space.
    for (const auto& [typed, isShown] : std::initializer_list<std::pair<const char*, bool>>{
             {"", false}, {" \u3000\n", false}, {"a", true}, {"　ね", true}}) {
        auto& field = *user.WaitFor(FIELD).GetComponent<TextField>();
        // Sets the text directly instead of by key presses, so the newline and the wide space go
        // in exactly as written.
        field.BeginEditing();
        field.SetText(typed);
        field.EndEditing();
        StepFrames();
        EXPECT_EQ(user.Sees("Confirm"), isShown) << typed;
    }
}

TEST_F(GiftPopupsThread, CoinsBoughtElsewhereShowWhenTheAppComesBack) {
    OpenPrices(1234);
    // Changes the server alone; the popup goes on with 1,234 until losing and regaining the focus
    // makes it ask again.
    server.SetCoins(4321);
    user.SetFocus(false);
    StepFrames();
    user.SetFocus(true);
    user.WaitFor("4,321");
}

TEST_F(GiftPopupsThread, TypingStopsAtTheLimitWithAToast) {
    // One character short of the limit: "b" still fits and fills the field, and "c" is the first
    // to be refused. The toast belongs to the refusal, not to reaching the limit.
    const std::string full(LiveGiftCommentInputPopup::COMMENT_LIMIT - 1, 'a');
    LiveGiftCommentInputPopup::NowInputComment = full;
    OpenText();
    TypeAtTheEnd("b");
    EXPECT_EQ(FieldText(), full + "b");
    EXPECT_THAT(toasts, IsEmpty());
    // Typed without another tap, since the field is still being edited with the cursor at its end.
    user.Type("c");
    EXPECT_EQ(FieldText(), full + "b");
    EXPECT_THAT(toasts, ElementsAre("文字数制限を超えています"));
}

TEST_F(GiftPopupsThread, AnEmptyTextIsSentAsIsAndTheGiftEntersTheLog) {
    // A draft of one blank. It is deleted by hand below, so that what goes out is a text the user
    // emptied.
    LiveGiftCommentInputPopup::NowInputComment = " ";
    OpenText();
    EXPECT_FALSE(user.Sees("Confirm"));
    // Types nothing, but leaves the cursor behind the blank for Backspace to remove it.
    TypeAtTheEnd("");
    user.PressKey(Key::Backspace);
    user.PressKey(Key::Enter);
    user.Tap(SEND);
    user.WaitUntil("both closed", [] { return PopupCount() == 0; });

    const auto requests = server.Requests(GIFT);
    ASSERT_THAT(requests, SizeIs(1));
    const auto body = nlohmann::json::parse(requests[0].body);
    // The empty text is sent as an empty string and not left out of the request.
    EXPECT_EQ(body["body"], "");
    EXPECT_EQ(body["price"], 300);
    EXPECT_EQ(body["event_id"], sample::OPEN_LIVE);
    EXPECT_EQ(server.Coins(), sample::COINS - 300);
    // The client's balance has to follow the server's without reopening the prices.
    EXPECT_EQ(UsableCoins(), sample::COINS - 300);
    ASSERT_THAT(gift_fakes::AddCommentDataUseCase::added, SizeIs(1));
    EXPECT_EQ(gift_fakes::AddCommentDataUseCase::added[0].Price, 300);
    EXPECT_THAT(sentRows, SizeIs(1));
    EXPECT_EQ(LiveGiftCommentInputPopup::NowInputComment, "");
}

TEST_F(GiftPopupsThread, AGiftWhoseReplyWasLostIsChargedOnceWhenSentAgain) {
    OpenText();
    TypeAtTheEnd("アンコール");
    user.PressKey(Key::Enter);
    // The server still carries out the request and only its answer goes missing, so the coins are
    // already down by 300 when the failure shows.
    server.LoseReply(GIFT);
    user.Tap(SEND);
    user.WaitUntil("the failure", [&] { return server.Requests(GIFT).size() == 1 && user.Sees("再送信"); });
    EXPECT_EQ(server.Coins(), sample::COINS - 300);
    EXPECT_TRUE(user.Sees(FIELD));
    EXPECT_THAT(sentRows, IsEmpty());

    // The user sends it again, from the error's own offer.
    user.Tap("再送信");
    user.WaitUntil("both closed", [] { return PopupCount() == 0; });
    EXPECT_EQ(server.Coins(), sample::COINS - 300);
    EXPECT_THAT(server.Ledger("gift"), SizeIs(1));
    const auto requests = server.Requests(GIFT);
    ASSERT_THAT(requests, SizeIs(2));
    // The second request repeats the first field for field; compared as JSON, so the order of the
    // fields does not matter. With the same content sent twice, the ledger still has one gift.
    EXPECT_EQ(nlohmann::json::parse(requests[0].body), nlohmann::json::parse(requests[1].body));
    EXPECT_THAT(sentRows, SizeIs(1));
}

// Leaving the visit closes every popup, the one that was sending too. Whatever became of that gift, the next one is
// charged and enters the log as itself.
TEST_F(GiftPopupsThread, AGiftWhosePopupWasClosedMidwayDoesNotStandInForTheNext) {
    // The popup is closed in two situations: after the failure has been shown, and while the
    // answer is still on its way.
    for (const bool replyLost : {true, false}) {
        OpenText();
        TypeAtTheEnd("アンコール");
        user.PressKey(Key::Enter);
        // The ledger carries over from the first pass to the second, so the counts below are
        // relative to this one.
        const auto sent = server.Ledger("gift").size();
        if (replyLost) {
            server.LoseReply(GIFT);
            user.Tap(SEND);
            user.WaitFor("再送信");
        } else {
            // The gift is charged, but its answer is held back until Release, after the popup has
            // gone.
            server.StallReply(GIFT);
            user.Tap(SEND);
            user.WaitUntil("the charge", [&] { return server.StalledCount() == 1; });
        }
        CloseAllPopups();
        server.Release();
        user.WaitUntil("the first settled", [&] { return server.Ledger("gift").size() == sent + 1; });
        StepFrames();
        // Counted once the first gift has settled, because its late answer may still have added a
        // comment of its own. The next gift must add exactly one more.
        const auto added = gift_fakes::AddCommentDataUseCase::added.size();

        OpenText();
        // After the lost reply the next text differs. After the stalled one it is the same, so
        // equal content alone must not make the second gift pass for the first.
        const std::string next = replyLost ? "また来ます" : "アンコール";
        TypeAtTheEnd(next);
        user.PressKey(Key::Enter);
        user.Tap(SEND);
        user.WaitUntil("both closed", [] { return PopupCount() == 0; });
        // OpenText sets the coins back to the full amount, so just the second gift's 300 is
        // missing here although two gifts were charged.
        EXPECT_EQ(server.Coins(), sample::COINS - 300) << replyLost;
        EXPECT_THAT(server.Ledger("gift"), SizeIs(sent + 2)) << replyLost;
        ASSERT_THAT(gift_fakes::AddCommentDataUseCase::added, SizeIs(added + 1)) << replyLost;
        EXPECT_EQ(gift_fakes::AddCommentDataUseCase::added.back().Body, next) << replyLost;
    }
}

// Send can be held by the room's lock and by a sending under way. The first half shows the lock
// alone closing and freeing it, the second that lifting the lock leaves the other hold in place.
TEST_F(GiftPopupsThread, TheRoomsLockLiftingDuringASendingDoesNotFreeSend) {
    OpenText();
    RoomStatusController::OnReceiveDisableInteractionUi::Instance(true).PublishGlobal();
    StepFrames();
    EXPECT_FALSE(user.CanTap(SEND));
    EXPECT_TRUE(user.CanTap("Back"));
    RoomStatusController::OnReceiveDisableInteractionUi::Instance(false).PublishGlobal();
    StepFrames();
    ASSERT_TRUE(user.CanTap(SEND));

    server.StallReply(GIFT);
    user.Tap(SEND);
    user.WaitUntil("the charge", [&] { return server.StalledCount() == 1; });
    // The lock comes and goes while the answer is stalled. If one flag stood for both holds, the
    // second round would free the button and a second gift could go out.
    for (const bool locked : {true, false}) {
        RoomStatusController::OnReceiveDisableInteractionUi::Instance(locked).PublishGlobal();
        StepFrames();
        for (const char* button : {SEND, "Back", "Close"}) EXPECT_FALSE(user.CanTap(button)) << button << locked;
    }
    server.Release();
    user.WaitUntil("both closed", [] { return PopupCount() == 0; });
    EXPECT_THAT(server.Requests(GIFT), SizeIs(1));
    EXPECT_EQ(server.Coins(), sample::COINS - 300);
}

}  // namespace
}  // namespace selvik
