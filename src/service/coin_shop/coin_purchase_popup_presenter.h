#pragma once

#include "service/coin_shop/coin_purchase_popup.h"
#include "service/coins/purchase_repository.h"

namespace selvik {

/// The coin shop. What it shows ends with the view; a purchase that has been started holds on to the presenter and
/// runs to its end.
class CoinPurchaseBasePopupPresenter : public BasePopupPresenter,
                                       public std::enable_shared_from_this<CoinPurchaseBasePopupPresenter> {
public:
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;

protected:
    virtual void initSettingButtons();
    /// Between the products and the commerce buttons.
    virtual void OnRowsCreated(int /*count*/) {}
    /// The view may be gone.
    virtual void onErrorCoinPurchase() {}

    Ref<CoinPurchaseBasePopup> view;

private:
    Routine OpenShop();
    void CreateItemList();
    void showRestoreConfirmDialog(StoreProduct product);
    void execPurchase(const api::SelvikProduct& product);
    void sendReceipt(const StoreProduct& product);

    const std::shared_ptr<IPurchaseRepository> repository = std::make_shared<PurchaseRepository>();
    SelvikProductList AvailableProducts;
};

/// The shop of the main scene.
class CoinPurchasePopupPresenter final : public CoinPurchaseBasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Popup/CoinPurchasePopup"; }
};

}  // namespace selvik
