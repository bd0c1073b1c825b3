/*
 * Puts the service's API and the store's manager behind one interface. The product list comes from
 * the service and is cached, the store is set up with it, and a paid purchase is submitted by its
 * receipt. Submit decides what becomes of the purchase afterwards: credited, refused for good, or
 * left pending for another try.
 */
#include "service/coins/purchase_repository.h"

#include "platform/device/device.h"
#include "platform/tasks/routine.h"
#include "service/clients/commerce_api_clients.h"
#include "service/coins/point_balance.h"

namespace selvik {
namespace {

using Manager = std::shared_ptr<IIAPurchaseManager>;

// The frame's wait lets SetupPurchase report its failure first, so this attempt only serves to
// open the store for later.
Routine InitializeNextFrame(Manager manager, Observer<> observer, SelvikProductList products) {
    co_await NextFrame();
    co_await manager->PurchaseInitialize(observer, products);
}

Routine Submit(Manager manager, StoreProduct product) {
    // Copied as text, because the record can get another receipt while the reply is awaited.
    const auto receipt = product->receipt;
    const auto session = APICommon::SessionNumber();
    // A second submission of this receipt may have ended first, and the product been bought again since. The reply
    // says nothing about that newer purchase.
    const auto isStillPending = [&] { return product->receipt == receipt; };
    try {
        const auto balance =
            co_await APICommon::CreateApiObservable(ProductServiceApiClient::Purchase, Receipt::Parse(receipt).Payload);
        // The cache belongs to whoever is signed in now. Without this test a late reply would show
        // one user's coins to the next.
        if (session == APICommon::SessionNumber())
            PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map(balance));
    } catch (...) {
        // Confirming gives the purchase up, so it takes a definite refusal of this very receipt. A
        // lost connection, or a receipt that Parse rejects, leaves both the purchase and its mark
        // for a later try.
        if (IsReceiptRefusal(std::current_exception()) && isStillPending()) {
            manager->CompletedPurchase(product->id);
            manager->RemoveReceipt(product->id);
        }
        // Passed on in either case, since the subscriber chooses the dialog from it.
        throw;
    }
    if (!isStillPending()) co_return;
    // Both traces go once the coins are credited; otherwise CheckRestore or CheckUnSendReceipt
    // could offer the same purchase again.
    manager->ClearRestoreStoreProduct(product->id);
    manager->RemoveReceipt(product->id);
}

}  // namespace

Observable<SelvikProductList> PurchaseRepository::GetSelvikProducts() {
    return APICommon::CreateApiObservable(ProductServiceApiClient::GetListProducts)
        .Map([](const api::SelvikListProductsResponse& reply) {
            // A reply without a list becomes an empty one, which counts as the end of coin sales.
            auto products = SelvikProductListMapper().Map(reply.Products);
            SelvikProductListCache::Instance().SaveSelvikProductList(products);
            return products;
        });
}

Routine PurchaseRepository::SetupPurchase(Observer<> observer, SelvikProductList products) {
    // An opened store is not set up again, so the products passed in are ignored here.
    if (manager->IsEndedPurchaseInitialize()) co_return observer.Complete();
    if (Device::Current().IsNetworkReachable()) co_return co_await manager->PurchaseInitialize(observer, products);
    // The store is tried all the same, for the next set-up's sake; on its own, since the failure stops this routine.
    Routines::Start(InitializeNextFrame(manager, observer, products));
    observer.Fail(std::runtime_error("初期化に失敗しました。"));
}

Routine PurchaseRepository::StartPurchase(Observer<api::SelvikProduct> observer, api::SelvikProduct product) {
    // The store's record may be null; the manager answers that with ProductUnavailable.
    return manager->StartPurchase(std::move(observer), product, FindProductBySelvikProduct(product));
}

Routine PurchaseRepository::CheckRestore(Observer<StoreProduct> observer) {
    co_await Until([this] { return manager->IsNeedRestore(); });
    observer.Emit(manager->GetRestoreStoreProduct());
    observer.Complete();
}

Routine PurchaseRepository::CheckUnSendReceipt(Observer<StoreProduct> observer) {
    // Until the store has opened, its list is empty, so the routine completes without an offer
    // even if a mark is saved.
    const auto product =
        manager->GetStoreProductList().FindProductByProductId(IAPurchaseCache::GetUnSendReceiptProductId());
    if (!product || !product->HasReceipt()) co_return observer.Complete();
    observer.Emit(product);
    observer.Fail(std::runtime_error("レシートの未送信があったよ！" + product->localizedTitle));
}

Observable<> PurchaseRepository::SendReceipt(StoreProduct product) {
    // The routine shares the manager and does not refer to this repository, so a submission can
    // outlast it.
    return Observable<>::FromRoutine([manager = manager, product] { return Submit(manager, product); });
}

StoreProduct PurchaseRepository::FindProductBySelvikProduct(const api::SelvikProduct& product) {
    return manager->GetStoreProductList().FindProductByProductId(product.ProductId.value_or(""));
}

std::optional<api::SelvikProduct> PurchaseRepository::FindSelvikProductByProductId(const std::string& productId) {
    return manager->FindSelvikProductByProductId(productId);
}

}  // namespace selvik
