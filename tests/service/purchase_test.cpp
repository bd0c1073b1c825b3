/*
 * Checks store set-up, purchases and the settling of receipts, including what survives a failure
 * or a change of user. The manager receives the store's answers, the repository starts purchases,
 * and SettlePurchase sends a receipt to the server before the store gets its confirmation. Some
 * tests run against the fake store backed by the PendingPurchases file; others hand the manager a
 * SilentStore and play the store's part themselves. The mark in IAPurchaseCache and the manager's
 * restore product both point to unsettled purchases, and several tests check that neither is lost.
 */
#include <gmock/gmock.h>

#include "platform/base/files.h"
#include "platform/store/store_files.h"
#include "platform/tasks/main_thread.h"
#include "service/coins/point_balance.h"
#include "service/coins/purchase_use_cases.h"
#include "service/coins/settlement.h"
#include "support/fake_device.h"
#include "support/service_test.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Key;
using testing::SizeIs;

constexpr const char* RECEIPTS = "/v1/product/purchase";

class PurchaseThreads : public ServiceTest {
protected:
    Observable<> SetUpStore() {
        // The product list is awaited right here, so the observable that is returned covers just
        // the set-up.
        return SetupPurchaseUseCase(repository).Execute(Await(repository->GetSelvikProducts()));
    }
    static void Charge(const std::string& id) { PendingPurchases::Charge(id, {}, sample::SELVIK_ID); }
    StoreProduct Product(const std::string& id) { return manager->GetStoreProductList().FindProductByProductId(id); }
    Observable<api::SelvikProduct> Purchase(const std::string& id) {
        // The id is copied but the fixture is captured by pointer, so the routine must not outlive
        // the test. An unknown id fails at value() when subscribed.
        return Observable<api::SelvikProduct>::FromRoutine([this, id](Observer<api::SelvikProduct> observer) {
            return repository->StartPurchase(std::move(observer), repository->FindSelvikProductByProductId(id).value());
        });
    }

    const std::shared_ptr<IAPurchaseMobileManager> manager = IAPurchaseMobileManager::Shared();
    const std::shared_ptr<PurchaseRepository> repository = std::make_shared<PurchaseRepository>();
};

/// A store that answers nothing by itself.
struct SilentStore final : IStoreController {
    std::vector<StoreProduct> Products() const override { return {small, large}; }
    void StartPurchase(StoreProduct, std::string) override {}
    // Recorded instead of acted upon, so a test can show which products were confirmed and which
    // were not.
    void ConfirmPendingPurchase(const std::string& productId) override { confirmed.push_back(productId); }

    // The records are shared with the manager, so a receipt set later by a test is seen there too.
    const std::shared_ptr<StoreRecord> small = std::make_shared<StoreRecord>("coin_120");
    const std::shared_ptr<StoreRecord> large = std::make_shared<StoreRecord>("coin_500");
    std::vector<std::string> confirmed;
};

TEST_F(PurchaseThreads, AnOfflineSetUpFailsAndStillReachesTheStore) {
    FakeDevice::Current().isNetworkReachable = false;
    EXPECT_STREQ(FailureOf<std::runtime_error>(SetUpStore()).what(), "初期化に失敗しました。");
    ASSERT_TRUE(StepUntil([&] { return manager->IsEndedPurchaseInitialize(); }));
    // The device is still offline, but the store finished initializing after the first failure, so
    // a second set-up completes at once.
    EXPECT_EQ(StreamRecord(SetUpStore()).text, "done");
}

TEST_F(PurchaseThreads, OverlappingSetUpsEachEndOnTheirOwnAnswer) {
    const auto products = Await(repository->GetSelvikProducts());
    const StreamRecord earlier(SetupPurchaseUseCase(repository).Execute(products));
    const StreamRecord later(SetupPurchaseUseCase(repository).Execute(products));
    // The store answers these two by hand, a frame apart.
    MainThread::DropPosted();
    // The first answer belongs to the earlier set-up alone; the later one must still be waiting
    // two frames on.
    manager->OnStoreUnavailable(InitializationFailureReason::PurchasingUnavailable);
    StepFrames(2);
    EXPECT_THAT(earlier.text, testing::HasSubstr("error"));
    EXPECT_EQ(later.text, "");
    manager->OnStoreReady(std::make_shared<SilentStore>());
    StepFrames(2);
    EXPECT_EQ(later.text, "done");
}

TEST_F(PurchaseThreads, ADamagedStoreFileStopsSalesAndIsKept) {
    // The JSON is cut off. The set-up must report the failure and leave the file byte for byte as
    // it was, since rewriting it would lose the purchases recorded there.
    WriteFileAtomically(PendingPurchases::File(), "{\"coin_500\": ");
    EXPECT_EQ(FailureOf<PurchaseInitializeException>(SetUpStore()).InitializationFailureReason,
              InitializationFailureReason::PurchasingUnavailable);
    EXPECT_EQ(ReadFile(PendingPurchases::File()), "{\"coin_500\": ");
}

TEST_F(PurchaseThreads, AnotherProductsAnswerDoesNotEndTheRunningPurchase) {
    Await(repository->GetSelvikProducts());
    const auto store = std::make_shared<SilentStore>();
    manager->OnStoreReady(store);
    const StreamRecord purchase(Purchase("coin_500").AsUnit());

    store->small->receipt = "late";
    // Both answers concern coin_120 while coin_500 is running. They leave the running purchase
    // open, and the delivered product is kept for restoring.
    manager->OnPurchaseDelivered(store->small);
    manager->OnPurchaseFailed(store->small, PurchaseFailureReason::PaymentDeclined);
    // A second purchase is refused while one is running, even for another product.
    EXPECT_EQ(FailureOf<PurchaseException>(Purchase("coin_120")).PurchaseFailureReason,
              PurchaseFailureReason::ExistingPurchasePending);
    StepFrames(2);
    EXPECT_EQ(purchase.text, "");
    EXPECT_EQ(manager->GetRestoreStoreProduct(), store->small);

    // A duplicate without a receipt is the one purchase that is confirmed unsent.
    manager->OnPurchaseFailed(store->large, PurchaseFailureReason::DuplicateTransaction);
    StepFrames();
    EXPECT_EQ(purchase.text, "* done");
    EXPECT_THAT(store->confirmed, ElementsAre("coin_500"));
}

TEST_F(PurchaseThreads, SettlingOneReceiptLeavesTheMarkAndRestoreProductOfAnother) {
    for (const char* id : {"coin_1000", "coin_120", "coin_500"}) Charge(id);
    Await(SetUpStore());
    const auto restored = manager->GetRestoreStoreProduct();
    ASSERT_EQ(restored->id, "coin_1000");
    IAPurchaseCache::SaveUnSendReceiptProductId("coin_1000");

    Await(SettlePurchase(repository, Product("coin_120")));
    // A refused receipt is finished as well: coin_500 leaves the pending purchases just like the
    // accepted coin_120, and coin_1000 remains.
    server.Fail(RECEIPTS, 400);
    FailureOf(SettlePurchase(repository, Product("coin_500")));
    EXPECT_EQ(manager->GetRestoreStoreProduct(), restored);
    EXPECT_THAT(PendingPurchases::Load(), ElementsAre(Key("coin_1000")));
    // The mark for coin_1000 has survived both settlements, so the check emits once and then fails
    // with that product's name.
    EXPECT_EQ(StreamRecord(CheckUnSendReceiptUseCase(repository).Execute({}).AsUnit()).text,
              "* error: レシートの未送信があったよ！Selvik 1000 COIN");
}

TEST_F(PurchaseThreads, AUselessMarkDoesNotHideTheRestoreProduct) {
    Charge("coin_500");
    // The charged product is no longer on sale either, yet its unsettled purchase must still be
    // found.
    server.DelistProducts({"coin_120", "coin_500", "coin_3000", "coin_5000"});
    Await(SetUpStore());
    // One mark names a product without a pending purchase and the other no product at all. Both
    // lead on to the restore product instead of ending the search.
    for (const char* mark : {"coin_1000", "unknown"}) {
        IAPurchaseCache::SaveUnSendReceiptProductId(mark);
        EXPECT_EQ(Await(FindUnsettledPurchase(repository)), Product("coin_500")) << mark;
    }
}

TEST_F(PurchaseThreads, AMalformedReceiptIsNeitherSentNorConfirmed) {
    const auto store = std::make_shared<SilentStore>();
    manager->OnStoreReady(store);
    // These are empty, cut off, not an object, without a payload, and with a payload that is not a
    // string. They are rejected before any request goes out, so the purchase stays unconfirmed.
    for (const char* receipt : {"", "{", "[]", "{}", R"({"Payload": 5})"}) {
        store->large->receipt = receipt;
        EXPECT_NO_THROW(FailureOf<std::invalid_argument>(SettlePurchase(repository, store->large))) << receipt;
    }
    EXPECT_THAT(store->confirmed, IsEmpty());
    EXPECT_THAT(server.Requests(RECEIPTS), IsEmpty());
}

TEST_F(PurchaseThreads, ALateReplyLeavesANewerPurchaseOfTheProductPending) {
    const auto store = std::make_shared<SilentStore>();
    manager->OnStoreReady(store);
    IAPurchaseCache::SaveUnSendReceiptProductId("coin_500");
    for (const char* older : {R"({"Payload": "coin_500:1:sample-fan"})", R"({"Payload": "refused"})"}) {
        store->large->receipt = older;
        const StreamRecord submission(SettlePurchase(repository, store->large));
        // The receipt changes while the older one is in flight. Confirming by product id at that
        // point would close the newer purchase, so neither reply may confirm it or clear the mark.
        store->large->receipt = "newer";
        ASSERT_TRUE(StepUntil([&] { return submission.hasEnded; }));
    }
    EXPECT_THAT(store->confirmed, IsEmpty());
    EXPECT_EQ(IAPurchaseCache::GetUnSendReceiptProductId(), "coin_500");
}

TEST_F(PurchaseThreads, ASubmissionOutlivesItsCallerAndKeepsItsBalanceFromTheNextUser) {
    Charge("coin_500");
    Await(SetUpStore());
    server.StallReply(RECEIPTS);
    // Disposing at once removes the caller, but the submission must carry on until the purchase is
    // confirmed.
    SettlePurchase(repository, Product("coin_500")).Subscribe().Dispose();
    ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
    SignOut();
    // The shared manager is dropped while the reply is still held back, so the submission has to
    // finish without it being available there.
    IAPurchaseMobileManager::Clear();
    server.Release();
    // The pending entry disappears once the late reply has been handled. The receipt is booked
    // once, and the balance in that reply is not shown after the sign-out.
    ASSERT_TRUE(StepUntil([] { return PendingPurchases::Load().empty(); }));
    EXPECT_THAT(server.Ledger("receipt"), SizeIs(1));
    EXPECT_FALSE(PointBalanceCache::Instance().PointBalanceProperty().Get());
}

}  // namespace
}  // namespace selvik
