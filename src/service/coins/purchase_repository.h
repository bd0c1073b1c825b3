#pragma once

#include "platform/streams/observable.h"
#include "service/coins/purchase_manager.h"

namespace selvik {

/// The store and the service together. docs/coins.md follows a purchase through it.
class IPurchaseRepository {
public:
    virtual ~IPurchaseRepository() = default;

    /// Also caches the list.
    virtual Observable<SelvikProductList> GetSelvikProducts() = 0;
    virtual Routine SetupPurchase(Observer<> observer, SelvikProductList products) = 0;
    virtual Routine StartPurchase(Observer<api::SelvikProduct> observer, api::SelvikProduct product) = 0;
    /// Waits for as long as there is nothing to restore.
    virtual Routine CheckRestore(Observer<StoreProduct> observer) = 0;
    /// Emits the marked product and then fails, or completes when it has no receipt to offer.
    virtual Routine CheckUnSendReceipt(Observer<StoreProduct> observer) = 0;
    /// Has the purchase credited, and saves the balance. It confirms only a purchase that the service refuses.
    virtual Observable<> SendReceipt(StoreProduct product) = 0;
    /// By the store's id, since the service may have stopped listing the product.
    virtual void CompletedPurchase(const std::string& productId) = 0;
    /// Null when the store does not know it.
    virtual StoreProduct FindProductBySelvikProduct(const api::SelvikProduct& product) = 0;
    virtual std::optional<api::SelvikProduct> FindSelvikProductByProductId(const std::string& productId) = 0;
};

class PurchaseRepository final : public IPurchaseRepository {
public:
    Observable<SelvikProductList> GetSelvikProducts() override;
    Routine SetupPurchase(Observer<> observer, SelvikProductList products) override;
    Routine StartPurchase(Observer<api::SelvikProduct> observer, api::SelvikProduct product) override;
    Routine CheckRestore(Observer<StoreProduct> observer) override;
    Routine CheckUnSendReceipt(Observer<StoreProduct> observer) override;
    Observable<> SendReceipt(StoreProduct product) override;
    void CompletedPurchase(const std::string& productId) override { manager->CompletedPurchase(productId); }
    StoreProduct FindProductBySelvikProduct(const api::SelvikProduct& product) override;
    std::optional<api::SelvikProduct> FindSelvikProductByProductId(const std::string& productId) override;

private:
    const std::shared_ptr<IIAPurchaseManager> manager = IAPurchaseMobileManager::Shared();
};

}  // namespace selvik
