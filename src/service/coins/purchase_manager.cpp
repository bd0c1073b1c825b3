/*
 * Joins the store's callbacks to the routines that wait for them. PurchaseInitialize and
 * StartPurchase each put down a shared record, ask the store and wait until a callback marks that
 * record as ended. A set-up has to succeed first, since it brings the controller through which
 * purchases are started and confirmed. A delivery that no routine waits for is kept as the product
 * to restore.
 */
#include "service/coins/purchase_manager.h"

#include "platform/device/preferences.h"
#include "platform/tasks/waits.h"
#include "service/session/user.h"

namespace selvik {

// Saved at once, so that the mark is still there if the app ends before the receipt is sent.
void IAPurchaseCache::SaveUnSendReceiptProductId(const std::string& productId) {
    Preferences::SetString(KEY_UNSEND_RECEIPT, productId);
    Preferences::Save();
}

std::string IAPurchaseCache::GetUnSendReceiptProductId() { return Preferences::GetString(KEY_UNSEND_RECEIPT); }

void IAPurchaseCache::RemoveReceipt() { Preferences::Delete(KEY_UNSEND_RECEIPT); }

Routine IAPurchaseMobileManager::PurchaseInitialize(Observer<> observer, SelvikProductList products) {
    const auto self = shared_from_this();
    std::vector<std::string> productIds;
    for (const auto& product : products.GetList())
        if (product.ProductId) productIds.push_back(*product.ProductId);

    // Queued before the store is asked. If the store answered within the call, EndInitialisation
    // would otherwise find no record, drop the answer and leave this routine waiting for ever.
    const auto initialisation = initialising.emplace_back(std::make_shared<Initialisation>());
    Store::Current().Initialize(self, std::move(productIds));
    co_await Until([&] { return initialisation->isEndedInit; });
    // A store that an earlier set-up opened serves this one too.
    controller ? observer.Complete() : observer.Fail(initialisation->purchaseInitializeException.value());
}

// Each answer ends the oldest waiting set-up only: with two waiting, the first answer ends the
// first and the second stays queued. An answer that nobody waits for is dropped.
void IAPurchaseMobileManager::EndInitialisation(std::optional<PurchaseInitializeException> error) {
    if (initialising.empty()) return;
    const auto initialisation = initialising.front();
    initialising.pop_front();
    initialisation->purchaseInitializeException = std::move(error);
    initialisation->isEndedInit = true;
}

// All the checks come before `running` is set, so a request turned down here leaves a purchase
// already under way untouched.
Routine IAPurchaseMobileManager::StartPurchase(Observer<api::SelvikProduct> observer, api::SelvikProduct product,
                                               StoreProduct storeProduct) {
    const auto self = shared_from_this();
    const auto user = GetUserUseCase(std::make_shared<UserRepository>()).Execute({}).Get();
    // A receipt without its buyer would be paid for and then refused.
    if (!user || user->SelvikId.empty()) co_return observer.Fail(PurchaseException(PurchaseFailureReason::Unnamed));
    if (!controller || !storeProduct)
        co_return observer.Fail(PurchaseException(PurchaseFailureReason::ProductUnavailable));
    if (running) co_return observer.Fail(PurchaseException(PurchaseFailureReason::ExistingPurchasePending));

    // Set before the store is called, because the callbacks recognise their purchase by it. A
    // delivery that came earlier would be taken for one to restore.
    const auto purchase = running = std::make_shared<Purchase>(Purchase{.productId = storeProduct->id});
    controller->StartPurchase(storeProduct, user->SelvikId);
    co_await Until([&] { return purchase->isEndedPurchase; });
    if (purchase->purchaseError) co_return observer.Fail(*purchase->purchaseError);
    observer.Emit(product);
    observer.Complete();
}

void IAPurchaseMobileManager::EndPurchase(std::optional<PurchaseException> error) {
    // Emptied first, which lets the next purchase start while the routine still reads the outcome
    // from its own record. Callers check IsPurchasing beforehand, so there is a record here.
    const auto purchase = std::exchange(running, nullptr);
    purchase->isEndedPurchase = true;
    purchase->purchaseError = std::move(error);
    // Here and not in the routine, which may have been stopped.
    if (!purchase->purchaseError) IAPurchaseCache::SaveUnSendReceiptProductId(purchase->productId);
}

void IAPurchaseMobileManager::CompletedPurchase(const std::string& productId) {
    // Without an opened store nothing is confirmed, and the purchase stays pending.
    if (controller) controller->ConfirmPendingPurchase(productId);
}

void IAPurchaseMobileManager::ClearRestoreStoreProduct(const std::string& productId) {
    if (restoreProduct && restoreProduct->id == productId) restoreProduct = nullptr;
}

void IAPurchaseMobileManager::RemoveReceipt(const std::string& productId) {
    if (IAPurchaseCache::GetUnSendReceiptProductId() == productId) IAPurchaseCache::RemoveReceipt();
}

std::optional<api::SelvikProduct> IAPurchaseMobileManager::FindSelvikProductByProductId(
    const std::string& productId) const {
    // Searches the list that was fetched last; before the first fetch and after logout there is
    // none, and the result is empty.
    const auto& products = SelvikProductListCache::Instance().GetSelvikProductList();
    return products ? products->FindSelvikProductByProductId(productId) : std::nullopt;
}

void IAPurchaseMobileManager::OnStoreReady(std::shared_ptr<IStoreController> ready) {
    controller = std::move(ready);
    // The products are stored before the set-up is ended, so that whoever waits for it finds the
    // prices in place.
    storeProductList = StoreProductListMapper().Map(controller->Products());
    EndInitialisation({});
}

void IAPurchaseMobileManager::OnStoreUnavailable(InitializationFailureReason reason) {
    EndInitialisation(PurchaseInitializeException(reason));
}

// Pending is the answer in every case, as payment comes before the coins are credited;
// CompletedPurchase confirms later. If A is being bought and B is delivered, B is kept for
// restoring and A goes on waiting.
IStoreListener::Answer IAPurchaseMobileManager::OnPurchaseDelivered(const StoreProduct& product) {
    if (IsPurchasing(product)) {
        EndPurchase({});
    } else if (product->HasReceipt()) {
        restoreProduct = product;
    }
    return Answer::Pending;
}

void IAPurchaseMobileManager::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    // A failure of some other product must not end the purchase that is running.
    if (!IsPurchasing(product)) return;
    if (reason != PurchaseFailureReason::DuplicateTransaction) return EndPurchase(PurchaseException(reason));
    // The earlier purchase takes this one's place. Without a receipt it could only block the product for ever.
    if (!product->HasReceipt()) CompletedPurchase(product->id);
    EndPurchase({});
}

}  // namespace selvik
