#pragma once

#include <deque>

#include "platform/streams/observer.h"
#include "platform/tasks/task.h"
#include "service/coins/products.h"
#include "service/coins/purchase_errors.h"

namespace selvik {

/// The unsent-receipt mark: the id of the last product that was bought and not yet credited. It only makes the offer
/// to resend come sooner; what keeps a purchase safe is that it stays pending in the store.
namespace IAPurchaseCache {

constexpr const char* KEY_UNSEND_RECEIPT = "UNSEND_RECEIPT";

void SaveUnSendReceiptProductId(const std::string& productId);
/// Empty when there is none.
std::string GetUnSendReceiptProductId();
void RemoveReceipt();

}  // namespace IAPurchaseCache

class IIAPurchaseManager {
public:
    virtual ~IIAPurchaseManager() = default;

    /// Completes, or fails with a `PurchaseInitializeException`.
    virtual Routine PurchaseInitialize(Observer<> observer, SelvikProductList products) = 0;
    /// Emits the product once it is paid for, or fails with a `PurchaseException`.
    virtual Routine StartPurchase(Observer<api::SelvikProduct> observer, api::SelvikProduct product,
                                  StoreProduct storeProduct) = 0;
    virtual void CompletedPurchase(const std::string& productId) = 0;
    virtual bool IsEndedPurchaseInitialize() const = 0;
    virtual const StoreProductList& GetStoreProductList() const = 0;

    /// Whether a purchase came that nobody was waiting for, and still has its receipt.
    virtual bool IsNeedRestore() const = 0;
    virtual StoreProduct GetRestoreStoreProduct() const = 0;
    // These two leave another product's alone.
    virtual void ClearRestoreStoreProduct(const std::string& productId) = 0;
    virtual void RemoveReceipt(const std::string& productId) = 0;

    virtual std::optional<api::SelvikProduct> FindSelvikProductByProductId(const std::string& productId) const = 0;
};

/// The app's end of the store. It leaves every purchase pending until it is told otherwise. It is cleared at logout.
class IAPurchaseMobileManager final : public IIAPurchaseManager,
                                      public IStoreListener,
                                      public ClearableBaseSingleton<IAPurchaseMobileManager>,
                                      public std::enable_shared_from_this<IAPurchaseMobileManager> {
public:
    Routine PurchaseInitialize(Observer<> observer, SelvikProductList products) override;
    Routine StartPurchase(Observer<api::SelvikProduct> observer, api::SelvikProduct product,
                          StoreProduct storeProduct) override;
    void CompletedPurchase(const std::string& productId) override;
    bool IsEndedPurchaseInitialize() const override { return controller != nullptr; }
    const StoreProductList& GetStoreProductList() const override { return storeProductList; }
    bool IsNeedRestore() const override { return restoreProduct && restoreProduct->HasReceipt(); }
    StoreProduct GetRestoreStoreProduct() const override { return restoreProduct; }
    void ClearRestoreStoreProduct(const std::string& productId) override;
    void RemoveReceipt(const std::string& productId) override;
    std::optional<api::SelvikProduct> FindSelvikProductByProductId(const std::string& productId) const override;

    void OnStoreReady(std::shared_ptr<IStoreController> ready) override;
    void OnStoreUnavailable(InitializationFailureReason reason) override;
    Answer OnPurchaseDelivered(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;

private:
    /// One initialisation of the store. The store answers them in the order in which they were asked for.
    struct Initialisation {
        bool isEndedInit = false;
        std::optional<PurchaseInitializeException> purchaseInitializeException;
    };

    struct Purchase {
        std::string productId;
        bool isEndedPurchase = false;
        std::optional<PurchaseException> purchaseError;
    };

    bool IsPurchasing(const StoreProduct& product) const { return running && running->productId == product->id; }
    void EndPurchase(std::optional<PurchaseException> error);
    void EndInitialisation(std::optional<PurchaseInitializeException> error);

    std::shared_ptr<IStoreController> controller;
    StoreProductList storeProductList;
    StoreProduct restoreProduct;
    /// Oldest first, each shared with the set-up that waits for it, so that one set-up cannot end on another's answer.
    std::deque<std::shared_ptr<Initialisation>> initialising;
    /// Shared with the routine that waits for it, so that the next purchase cannot change its outcome.
    std::shared_ptr<Purchase> running;
};

}  // namespace selvik
