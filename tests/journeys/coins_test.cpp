/*
 * Drives the coin shop's popups against a local server and checks what becomes of a charge when
 * its receipt is credited, lost, refused or repeated. A purchase goes from the price to a
 * question, then to the store's sheet, and last as a receipt to the server; PendingPurchases holds
 * the charge until that receipt is settled. The table of interruptions breaks this path at
 * different points, and the next opening of the shop has to finish it with a single credit.
 * Popups, caches and preferences are shared by the whole process, so a simulated restart has to
 * reset them itself.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/loading/loading_director.h"
#include "core/popups/popup_director.h"
#include "core/util/resources_util.h"
#include "core/util/screen_util.h"
#include "platform/audio/sound_source.h"
#include "platform/device/preferences.h"
#include "platform/store/store_files.h"
#include "service/coin_shop/coin_purchase_for_live_popup_presenter.h"
#include "service/coin_shop/coin_shop_items.h"
#include "service/coins/settlement.h"
#include "service/gateway/api_common.h"
#include "service/web/web_constants.h"
#include "support/app.h"
#include "support/fake_device.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using testing::StartsWith;

constexpr const char* RECEIPTS = "/v1/product/purchase";
constexpr const char* RESEND = "購入処理のリトライを行います。";

/// A signed-in fan at the coin shop.
class Shopper : public App {
public:
    explicit Shopper(std::string journey = "coins-cases") : App(std::move(journey)) {
        StartIdle();
        SignIn(server);
    }

    void OpenShop() { PopupDirector::Instance().CreatePopup<CoinPurchasePopupPresenter>(); }
    // A text can be found while its popup is still moving, so two animation lengths more pass
    // before the caller goes on to tap.
    void WaitForText(const std::string& part) {
        WaitUntil(part, [&] { return SeesTextContaining(part); });
        StepSeconds(BasePopup::ANIM_DURATION * 2);
    }
    /// As far as the store's sheet.
    void Choose() {
        Tap("¥490");
        Answer("500COINを購入しますか？");
    }
    void Buy() {
        Choose();
        Tap("購入する");
    }
    /// All that a new process would not know is forgotten.
    void Relaunch() {
        // Popups and the loading display go first, and a frame step lets that take effect before
        // the caches are emptied. PendingPurchases and the server's ledger are left alone on
        // purpose: a charge has to outlive the app, or there would be nothing to resend.
        PopupDirector::Instance().DestroyAllPopup();
        LoadingDirector::Instance().HiddenLoading();
        StepFrames();
        IAPurchaseMobileManager::Clear();
        SelvikProductListCache::Clear();
        Preferences::Load();
        SignIn(server);
    }
    // Fits only after a single purchase of 500. A double credit shows in the ledger or the balance
    // (3,000 + 500 = 3,500), while a charge or mark left behind would have the receipt sent again
    // at a later opening.
    void ExpectCreditedOnce() {
        EXPECT_THAT(server.Ledger("receipt"), SizeIs(1));
        EXPECT_EQ(server.Coins(), sample::COINS + 500);
        EXPECT_THAT(PendingPurchases::Load(), IsEmpty());
        EXPECT_EQ(IAPurchaseCache::GetUnSendReceiptProductId(), "");
    }
};

/// The show's music, as the room of a live makes it.
SoundSource& ShowMusic() {
    // Each call makes another object, so a test calls this once and keeps the reference.
    auto& object = ResourcesUtil::RequireTemplate("Prefabs/VoiceObject/MusicObject")->Instantiate();
    return *object.GetComponent<SoundSource>();
}

TEST(CoinsJourneyThreads, BuysInBothShopsAndSeesTheNewBalance) {
    Shopper app("coins");
    app.OpenShop();
    app.WaitForText("¥4,900");
    app.Save("shop");
    app.Tap("特定商取引法に基づく表記");
    app.Tap("資金決済法に基づく表示");
    EXPECT_THAT(FakeDevice::Current().openedUrls, ElementsAre(WebConstants::COMMERCE(), WebConstants::SETTLEMENT()));

    app.Tap("¥2,940");
    app.WaitForText("3,000COINを購入しますか？");
    app.Tap("キャンセル");
    // The next price is tapped only when this question is gone, so that the tap does not meet the
    // old popup.
    app.WaitUntil("the question closed", [&] { return !app.SeesTextContaining("3,000COIN"); });
    app.Tap("¥490");
    app.WaitForText("500COINを購入しますか？");
    app.Save("question");
    app.Tap("OK");
    app.WaitForText("Selvik 500 COIN");
    app.Save("store");
    app.Tap("購入する");
    app.WaitForText("所持COIN 3,500 COIN");
    app.Save("bought");
    app.Answer("500COINを購入しました");
    EXPECT_TRUE(app.Sees("3,500"));
    app.ExpectCreditedOnce();
    app.Tap("Close");
    app.WaitUntilGone("COIN購入");

    auto& music = ShowMusic();
    // Counts the calls of the popup's callback; one purchase must give exactly one.
    int refreshes = 0;
    PopupDirector::Instance().CreatePopup<CoinPurchaseForLivePopupPresenter>(
        CoinPurchaseForLivePopupPresenter::Param{[&] { ++refreshes; }});
    app.WaitForText("¥4,900");
    EXPECT_THAT(FindComponents<CoinListItem>(), SizeIs(6));
    app.Save("event-shop");
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
    StepSeconds(0.5);
    app.Save("event-shop-landscape");
    app.Choose();
    app.WaitFor("購入する");
    StepSeconds(1);
    EXPECT_EQ(music.Volume(), 0);
    app.Save("store-landscape");
    app.Tap("購入する");
    app.Answer("所持COIN 4,000 COIN");
    StepSeconds(1);
    // The shop for lives closes by itself once the completion is answered, whereas the first shop
    // had to be closed by a tap.
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(music.Volume(), 1);
    // Two purchases by now: 3,000 + 500 + 500. ExpectCreditedOnce would fail here, as it allows
    // one receipt.
    EXPECT_EQ(app.server.Coins(), 4000);
}

struct Interruption {
    const char* name;
    /// Starts at the open shop, and leaves a purchase that is paid for.
    void (*happen)(Shopper&);
};

// The fault must be set before this call. Choosing "終了" gives up the retry and leaves the charge
// paid but not settled.
void FailSubmission(Shopper& app) {
    app.Buy();
    app.Answer("「再試行」をお願いいたします", "終了");
}

// The status is a template argument because a function pointer cannot carry a value; each status
// gets its own function.
template <int STATUS>
void AnswerReceiptWith(Shopper& app) {
    // ALWAYS keeps the fault up until ClearFaults, so a repeated submission fails as well.
    app.server.Fail({RECEIPTS, DevServer::ALWAYS}, STATUS);
    FailSubmission(app);
}

/// Without the app's ever hearing of it.
void ChargeInTheStore(Shopper& app) {
    PendingPurchases::Charge("coin_500", {}, sample::SELVIK_ID);
    app.Relaunch();
}

const Interruption INTERRUPTIONS[] = {
    {"GoneAfterTheCharge", ChargeInTheStore},
    {"GoneAfterTheCredit",
     [](Shopper& app) {
         // The receipt is sent by hand and credited, but the charge stays pending. The next
         // opening sends the same receipt again, and the ledger must still hold one entry.
         PendingPurchases::Charge("coin_500", {}, sample::SELVIK_ID);
         const auto receipt = std::make_shared<StoreRecord>("coin_500", "", "", PendingPurchases::Load()["coin_500"]);
         Await(PurchaseRepository().SendReceipt(receipt));
         app.Relaunch();
     }},
    {"GoneAfterTheMark",
     [](Shopper& app) {
         IAPurchaseCache::SaveUnSendReceiptProductId("coin_500");
         ChargeInTheStore(app);
     }},
    {"Answered401", AnswerReceiptWith<401>},
    {"Answered408", AnswerReceiptWith<408>},
    {"Answered429", AnswerReceiptWith<429>},
    {"Answered503", AnswerReceiptWith<503>},
    {"AnsweredByAProxy",
     [](Shopper& app) {
         // A 403 with an HTML page must not count as the service's verdict on the receipt: the
         // charge stays pending, unlike after the 400 in ARefusedReceiptIsUsedUpAndLeadsToSupport.
         app.server.Fail(RECEIPTS, 403, "<html>Forbidden</html>");
         FailSubmission(app);
     }},
    {"RefreshRefused",
     [](Shopper& app) {
         // The 401 calls for a new access token, and that is refused too. The fan therefore signs
         // in again before the shop is reopened.
         app.server.Fail(RECEIPTS, 401);
         app.server.Fail("/v1/user/refresh_access_token", 400);
         FailSubmission(app);
         SignIn(app.server);
     }},
    {"ReplyLostAfterTheCredit",
     [](Shopper& app) {
         app.server.LoseReply(RECEIPTS);
         FailSubmission(app);
     }},
    {"CutAndSignedOut",
     [](Shopper& app) {
         app.server.Cut({RECEIPTS, DevServer::ALWAYS});
         FailSubmission(app);
         // With the preferences erased, the unsettled charge has to be found without them.
         Preferences::DeleteAll();
         app.Relaunch();
     }},
    {"CutAndDelisted",
     [](Shopper& app) {
         app.server.Cut({RECEIPTS, DevServer::ALWAYS});
         FailSubmission(app);
         // The receipt has to go through although its product is no longer on sale.
         app.server.DelistProducts({"coin_500"});
         app.Relaunch();
     }},
    {"PopupClosedAndAnswered503",
     [](Shopper& app) {
         // The popup is destroyed while the store's sheet is open, so the outcome has to be
         // reported without it.
         app.server.Fail(RECEIPTS, 503);
         app.Choose();
         PopupDirector::Instance().DestroyAllPopup();
         app.Tap("購入する");
         app.Answer("「再試行」をお願いいたします", "終了");
     }},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in place of its raw
// bytes, so it must stay in the namespace of Interruption.
void PrintTo(const Interruption& row, std::ostream* to) { *to << row.name; }

class InterruptedPurchaseThreads : public testing::TestWithParam<Interruption> {};

TEST_P(InterruptedPurchaseThreads, IsCreditedExactlyOnceAtTheNextOpening) {
    Shopper app;
    app.OpenShop();
    app.WaitFor("¥490");
    GetParam().happen(app);
    // Without exactly one charge waiting, the steps below would prove nothing about resending.
    ASSERT_THAT(PendingPurchases::Load(), SizeIs(1));

    app.server.ClearFaults();
    PopupDirector::Instance().DestroyAllPopup();
    app.OpenShop();
    app.Answer(RESEND);
    app.Answer("所持COIN 3,500 COIN");
    app.ExpectCreditedOnce();

    app.Relaunch();
    app.OpenShop();
    // Waits for ¥120 and not for ¥490, because the CutAndDelisted row has taken coin_500 off the
    // list.
    app.WaitFor("¥120");
    // That a message stays away can only be seen by giving it time to appear.
    StepSeconds(3.5);
    EXPECT_FALSE(app.SeesTextContaining(RESEND));
}

// GoogleTest allows only letters, digits and underscores in these names, and each must be unique;
// a new row has to keep to that.
INSTANTIATE_TEST_SUITE_P(Coins, InterruptedPurchaseThreads, testing::ValuesIn(INTERRUPTIONS),
                         [](const auto& row) { return row.param.name; });

TEST(CoinShopThreads, SettlesAndBringsTheShowBackWhenClosedDuringTheSubmission) {
    Shopper app;
    auto& music = ShowMusic();
    PopupDirector::Instance().CreatePopup<CoinPurchaseForLivePopupPresenter>();
    app.server.StallReply(RECEIPTS);
    app.Buy();
    // Closing the shop before the receipt has reached the server would test another case, so the
    // held request is awaited first.
    app.WaitUntil("the submission", [&] { return app.server.StalledCount() == 1; }, 0);
    app.Tap("Close");
    app.WaitUntilGone("COIN購入");
    app.server.Release();
    app.WaitForText("500COINを購入しました");
    app.ExpectCreditedOnce();
    StepSeconds(1);
    EXPECT_EQ(music.Volume(), 1);
}

TEST(CoinShopThreads, BringsTheShowBackAfterACancelAndAFailedReceiptOnlyWithItsCompletion) {
    Shopper app;
    auto& music = ShowMusic();
    PopupDirector::Instance().CreatePopup<CoinPurchaseForLivePopupPresenter>();
    app.Tap("¥490");
    StepSeconds(1.1);
    EXPECT_EQ(music.Volume(), 0);
    app.Answer("購入しますか？", "キャンセル");
    StepSeconds(1);
    EXPECT_EQ(music.Volume(), 1);

    app.server.Fail(RECEIPTS, 503);
    app.Buy();
    app.WaitFor("再試行");
    StepSeconds(1.1);
    EXPECT_EQ(music.Volume(), 0) << "the purchase is not through yet";
    app.Tap("再試行");
    app.WaitForText("500COINを購入しました");
    // The credit alone does not bring the music back; the fan has to answer the completion first.
    EXPECT_EQ(music.Volume(), 0);
    app.ExpectCreditedOnce();
    app.Answer("500COINを購入しました");
    StepSeconds(1);
    EXPECT_EQ(music.Volume(), 1);
}

TEST(CoinShopThreads, BuyingAnUnsentProductAgainSendsItsReceiptWithoutASecondCharge) {
    Shopper app;
    app.OpenShop();
    AnswerReceiptWith<503>(app);
    const auto pending = PendingPurchases::Load();
    app.Choose();
    app.Answer("「再試行」をお願いいたします", "終了");
    // The record is the same as before the second attempt, so no further charge was made. The
    // fault is still up, which is why this attempt fails too.
    EXPECT_EQ(PendingPurchases::Load(), pending);

    app.server.ClearFaults();
    app.Choose();
    // The completion comes without a tap on the store's "購入する": the waiting receipt is sent in
    // place of a new purchase.
    app.WaitForText("500COINを購入しました");
    app.ExpectCreditedOnce();
}

TEST(CoinShopThreads, ARefusedReceiptIsUsedUpAndLeadsToSupport) {
    Shopper app;
    ChargeInTheStore(app);
    // A 400 is final, while 401, 408, 429 and 503 leave the charge pending. The receipt is used
    // up, so a later opening finds nothing to resend.
    app.server.Fail(RECEIPTS, 400);
    app.OpenShop();
    app.Answer(RESEND);
    app.Answer("正常に購入処理が終了していない", "お問い合わせ");
    EXPECT_THAT(FakeDevice::Current().openedUrls, ElementsAre(StartsWith("mailto:")));
    EXPECT_THAT(PendingPurchases::Load(), IsEmpty());
    EXPECT_EQ(Await(FindUnsettledPurchase(std::make_shared<PurchaseRepository>())), nullptr);
}

TEST(CoinShopThreads, ExplainsEveryFailureOfTheStoreAndChargesNothing) {
    Shopper app;
    for (const char* reason : {"PurchasingUnavailable", "NoProductsAvailable", "AppNotRecognised"}) {
        // Doubled braces are fmt's escape for single ones: the body reads {"initialization":
        // "PurchasingUnavailable"} in the first round.
        app.server.Control("fail_store", fmt::format(R"({{"initialization": "{}"}})", reason));
        app.OpenShop();
        app.Answer("通信環境をご確認のうえ再度お試しください");
        EXPECT_TRUE(app.Sees("商品を読み込めませんでした")) << reason;
        PopupDirector::Instance().DestroyAllPopup();
    }

    // Without a body the call lifts the fault, so the store loads its products again.
    app.server.Control("fail_store");
    app.OpenShop();
    app.Choose();
    app.Tap("やめる");
    app.Answer("COINの購入をキャンセルしました");

    // Rows that offer a retry are answered with either button. The shop stays open from row to
    // row, so it must be usable again after each failure.
    const struct {
        const char *reason, *text, *button;
    } failures[] = {{"PurchasingUnavailable", "アプリ内課金の機能が制限されています", "OK"},
                    {"ExistingPurchasePending", "前回のCOIN購入が完了しておりません", "OK"},
                    {"SignatureInvalid", "「再試行」をお願いいたします", "再試行"},
                    {"PaymentDeclined", "「再試行」をお願いいたします", "終了"},
                    {"DuplicateTransaction", "「再試行」をお願いいたします", "再試行"},
                    {"ProductUnavailable", "エラーが発生したためご購入をキャンセルしました", "OK"},
                    {"Unnamed", "エラーが発生したためご購入をキャンセルしました", "OK"}};
    for (const auto& [reason, text, button] : failures) {
        app.server.Control("fail_store", fmt::format(R"({{"purchase": "{}"}})", reason));
        app.Choose();
        app.Answer(text, button);
    }

    app.server.Control("fail_store");
    // Maintenance has to stop the purchase before the store's sheet, since a charge made now could
    // not be credited.
    app.server.SetMaintenance("ただいまメンテナンス中です");
    app.Choose();
    app.WaitForText("ただいまメンテナンス中です");
    EXPECT_FALSE(app.Sees("購入する"));
    EXPECT_THAT(PendingPurchases::Load(), IsEmpty());
    EXPECT_THAT(app.server.Requests(RECEIPTS), IsEmpty());
}

}  // namespace
}  // namespace selvik
