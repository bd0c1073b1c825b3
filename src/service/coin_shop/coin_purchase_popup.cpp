/*
 * Fills the coin shop's list and runs its dialogs. A tap on a row leads to `ShowConfirmPurchase`,
 * whose answer goes out as a confirmation or a cancellation; the purchase itself is left to the
 * subscribers. Dialogs can outlive the shop, so their actions hold a `Ref` to it and test that
 * before touching it.
 */
#include "service/coin_shop/coin_purchase_popup.h"

#include <fmt/format.h>

#include "core/popups/popup_director.h"
#include "service/coin_shop/coin_shop_items.h"

namespace selvik {
namespace {

// Plain digits, so 1500 gives "1500" where `GroupedQuantityText` gives "1,500". Without a product
// or a quantity both give an empty text.
std::string QuantityText(const std::optional<api::SelvikProduct>& product) {
    return product && product->Quantity ? std::to_string(*product->Quantity) : "";
}

/// A quantity inside a sentence, with the thousands separators that the lists show.
std::string GroupedQuantityText(const std::optional<api::SelvikProduct>& product) {
    return product && product->Quantity ? fmt::format("{}", fmt::group_digits(*product->Quantity)) : "";
}

}  // namespace

// The click handler keeps its own copy of `product`, since the reference may be gone by the time
// of the tap. It also uses `this`, which is why the subscription is tied to the popup.
void CoinPurchaseBasePopup::CreateCoinListItem(const api::SelvikProduct& product, const std::string& price) {
    auto& item = *coinListItemTemplate->Instantiate(listContent.Get()).GetComponent<CoinListItem>();
    item.Init(QuantityText(product), price);
    item.PurchaseClicks().Subscribe([this, product] { ShowConfirmPurchase(product); }).AddTo(*this);
}

// These go into the same parent as the coin rows, so call it after the rows have been created.
void CoinPurchaseBasePopup::CreateCommerceButtons() {
    for (const auto& buttons : commerceButtonsTemplates) buttons->Instantiate(listContent.Get());
}

void CoinPurchaseBasePopup::ShowConfirmPurchase(const api::SelvikProduct& product) {
    // Sets the flag and tests its old value in one step, so a second tap neither opens another
    // dialog nor emits `questions` again.
    if (std::exchange(isShowedPlayingConfirmPopup, true)) return;
    questions.Emit();
    const auto confirm = [popup = Ref(this), product] {
        if (!popup) return;
        // Cleared before emitting, so a subscriber that reacts at once already finds the shop
        // ready for another question.
        popup->isShowedPlayingConfirmPopup = false;
        popup->confirmations.Emit(product);
    };
    const auto cancel = [popup = Ref(this)] {
        if (!popup) return;
        popup->isShowedPlayingConfirmPopup = false;
        popup->cancellations.Emit();
    };
    PopupDirector::Instance().CreatePopup(
        {.Body = GroupedQuantityText(product) + "COINを購入しますか？\n\n※通信環境の良い場所で行ってください",
         .ButtonLabel1 = "OK",
         .Action1 = confirm,
         .ButtonLabel2 = "キャンセル",
         .Action2 = cancel});
}

// Static because the shop may be gone by then: the dialog is built from the arguments alone, and
// just the `completions` signal depends on `popup` still existing.
void CoinPurchaseBasePopup::ShowPurchaseCompletedDialog(Ref<CoinPurchaseBasePopup> popup,
                                                        const std::optional<api::SelvikProduct>& product,
                                                        std::int64_t usableCoins) {
    const auto announce = [popup] {
        if (popup) popup->completions.Emit();
    };
    PopupDirector::Instance().CreatePopup({.Title = fmt::format("所持COIN {} COIN", fmt::group_digits(usableCoins)),
                                           .Body = PurchaseCompletedText(product),
                                           .ButtonLabel1 = "OK",
                                           .Action1 = announce});
}

void ShowCoinSalesEndedNotice() {
    PopupDirector::Instance().CreatePopup(
        {.Body = "COINの販売は終了いたしました\n現在のCOIN残高は2021年春にリリース予定の\n後継スマートフォンアプリ\n"
                 "『OSMARIND』\nに引き継ぎが可能です",
         .ButtonLabel1 = "OK"});
}

std::string PurchaseCompletedText(const std::optional<api::SelvikProduct>& product) {
    return GroupedQuantityText(product) + "COINを購入しました";
}

}  // namespace selvik
