#pragma once

#include "api/models/product.h"
#include "core/popups/base_popup.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The coin shop's view. Its two variants differ in their templates.
class CoinPurchaseBasePopup : public BasePopup {
public:
    void SetUsableCoins(std::int64_t coins) { usableCoinText->SetText(std::to_string(coins)); }
    /// What stands in the list's place while it has no rows.
    void SetNotice(std::string text) { noticeText->SetText(std::move(text)); }

    void CreateCoinListItem(const api::SelvikProduct& product, const std::string& price);
    void CreateEmptyCoinListItem() { coinListItemTemplate->Instantiate(listContent.Get()); }
    void CreateCommerceButtons();

    /// Does nothing while one is open.
    void ShowConfirmPurchase(const api::SelvikProduct& product);
    /// The user hears of the coins even when `popup` has been closed meanwhile.
    static void ShowPurchaseCompletedDialog(Ref<CoinPurchaseBasePopup> popup,
                                            const std::optional<api::SelvikProduct>& product, std::int64_t usableCoins);

    /// The products whose purchase the user has confirmed.
    Observable<api::SelvikProduct> OnClickPurchaseButton() const { return confirmations; }
    Observable<> OnPurchaseCompletedOkButtonClicked() const { return completions; }
    Observable<> OnShowConfirmDialog() const { return questions; }
    Observable<> OnConfirmDialogCancelButtonClicked() const { return cancellations; }
    Observable<> OnCloseButtonClicked() const { return closeButton->Clicks(); }

private:
    Ref<Button> closeButton;
    Ref<Label> usableCoinText;
    Ref<Label> noticeText;
    Ref<SceneObject> listContent;
    std::shared_ptr<Template> coinListItemTemplate;
    /// Each takes one place in the list, after the products.
    std::vector<std::shared_ptr<Template>> commerceButtonsTemplates;

    bool isShowedPlayingConfirmPopup = false;
    Subject<api::SelvikProduct> confirmations;
    Subject<> completions;
    Subject<> questions;
    Subject<> cancellations;

    SELVIK_FIELDS(CoinPurchaseBasePopup, BasePopup, closeButton, usableCoinText, noticeText, listContent,
                  coinListItemTemplate, commerceButtonsTemplates)
};

class CoinPurchasePopup final : public CoinPurchaseBasePopup {};
class CoinPurchaseForLivePopup final : public CoinPurchaseBasePopup {};

/// What is shown in place of the shop when `SelvikProductList::IsStoppedPurchase`.
void ShowCoinSalesEndedNotice();

/// "500COINを購入しました", without the number for a product that the service no longer lists.
std::string PurchaseCompletedText(const std::optional<api::SelvikProduct>& product);

}  // namespace selvik
