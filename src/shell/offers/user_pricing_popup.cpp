/*
 * Lets the user choose a price for an offer on a slider and then pay it or decline. The slider and
 * the coin balance both lead to UpdateCoinView, which decides whether the choice can be paid.
 * Paying goes through the confirmation popup, Pay and the thank-you popup; declining goes through
 * a question and, unless the user wants to see the offer again, a dismissal sent to the service.
 * Both paths end in Close.
 */
#include "shell/offers/user_pricing_popup.h"

#include <fmt/format.h>

#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "platform/streams/timers.h"
#include "service/analytics/analytics.h"
#include "service/coin_shop/coin_purchase_popup_presenter.h"
#include "service/coins/reload_point_balance.h"
#include "service/errors/common_error_controller.h"
#include "service/pricing/user_pricing_use_cases.h"
#include "service/wiring/implements_factory.h"
#include "shell/offers/user_pricing_dialogs.h"
#include "shell/offers/web_picture.h"

namespace selvik {

Task<bool> UserPricingPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    view->As<UserPricingPopup>().Init(param.Get<UserPricing>());
    co_return true;
}

void UserPricingPopup::OnCreate() {
    BasePopup::OnCreate();
    // Saved before UpdateCoinView can first paint the fill in the warning colour, so that the
    // normal one can be restored.
    sliderFillNormalColor = sliderFill->GetColor();
    warning->SetActive(false);
}

void UserPricingPopup::Init(UserPricing value) {
    // Stored first, because the handlers and the view updates below all read it.
    offer = std::move(value);
    cancelButton->Clicks().Subscribe([this] { OnClickCancel(); }).AddTo(*this);
    decideButton->Clicks().Subscribe([this] { OnClickDecide(); }).AddTo(*this);
    purchaseButton->Clicks()
        .Subscribe([] { PopupDirector::Instance().CreatePopup<CoinPurchasePopupPresenter>(); })
        .AddTo(*this);
    const auto onCoins = [this](std::int64_t coins) {
        heldCoinText->SetText(std::to_string(coins));
        UpdateCoinView();
    };
    // Coins bought while the popup is open can thus make the chosen price payable without
    // reopening it.
    WatchValue(UsableCoins).Subscribe(onCoins).AddTo(*this);
    UpdateView();
    Analytics::LogOpenUserPricingPopup(offer.EventId);
}

void UserPricingPopup::UpdateView() {
    titleText->SetText(offer.Title);
    messageText->SetText(offer.Body);

    const auto& prices = offer.CoinPrices;
    const auto onSlide = [this](float index) {
        selectingCoinIndex = static_cast<int>(index);
        UpdateCoinView();
    };
    // The slider's value is an index: four prices give a range of 0 to 3. The size becomes a float
    // before the subtraction, so an empty list gives -1, raised to 0, and not a huge unsigned
    // number.
    coinSlider->SetRange(0, std::max(static_cast<float>(prices.size()) - 1, 0.f));
    coinSlider->Values().Subscribe(onSlide).AddTo(*this);
    const auto suggested = std::ranges::find(prices, offer.DefaultPrice);
    // With prices 0, 100, 300 and 500 and a default of 300 the slider starts at 2; a default that
    // is not listed starts it at 0. The subscription above is already in place to take the change.
    coinSlider->SetValue(suggested == prices.end() ? 0 : static_cast<float>(suggested - prices.begin()));

    ShowWhenLoaded(*bannerImage, offer.ImageUrl);
    ShowWhenLoaded(*negativeIcon, offer.NegativeImageUrl);
    ShowWhenLoaded(*positiveIcon, offer.PositiveImageUrl);
}

int UserPricingPopup::GetSelectingCoinValue() const {
    // Index 0 is out of range when the offer has no prices, and the amount is then 0.
    const bool isListed = selectingCoinIndex >= 0 && selectingCoinIndex < std::ssize(offer.CoinPrices);
    return isListed ? offer.CoinPrices[selectingCoinIndex] : 0;
}

void UserPricingPopup::UpdateCoinView() {
    const int amount = GetSelectingCoinValue();
    // Holding exactly the amount is enough: 300 coins pay a price of 300, while 299 show the
    // warning and disable the button.
    const bool isShort = UsableCoins() < amount;
    selectedCoinText->SetText(std::to_string(amount));
    for (const auto& text : {selectedCoinText, selectedCoinUnitText})
        text->SetColor(isShort ? warningColor : Color::White());
    sliderFill->SetColor(isShort ? warningColor : sliderFillNormalColor);
    warning->SetActive(isShort);
    decideButton->SetInteractable(!isShort);
}

void UserPricingPopup::OnClickCancel() {
    PopupDirector::Instance().CreatePopup({
        .Body = fmt::format("{}\n販売チケット一覧に戻ります\nよろしいですか？", offer.EventTitle),
        .ButtonLabel1 = "OK",
        .Action1 = [self = Ref(this)] { self->CloseThisPopupAsCancel(); },
        .ButtonLabel2 = "キャンセル",
    });
}

void UserPricingPopup::CloseThisPopupAsCancel() {
    // With the toggle on, the service is not told and the popup closes at once. Otherwise it
    // closes only after the dismissal succeeds; a failure shows the error and leaves the offer
    // open.
    if (showNextTimeToggle->IsOn()) return Close(false);
    WhileLoading(ImplementsFactory::Create<IDismissUserPricingUseCase>()->Execute(offer.EventId))
        .Subscribe([this] { Close(false); }, CommonErrorController::StartErrorHandle)
        .AddTo(*this);
}

void UserPricingPopup::OnClickDecide() {
    // The amount that the user confirms is the one that is paid, wherever the slider is by then.
    const int amount = GetSelectingCoinValue();
    PopupDirector::Instance().CreatePopup<UserPricingConfirmPopupPresenter>(
        UserPricingConfirmPopup::Param{offer, amount, [self = Ref(this), amount] { self->Pay(amount); }});
}

void UserPricingPopup::Pay(int amount) {
    // The balance is noted as the payment starts. If 1000 coins are still 1000 after paying 300,
    // the balance is reloaded; a price of 0 changes nothing and needs no reload.
    const auto thank = [this, before = UsableCoins(), amount] {
        // The answer that it is paid already, as after a lost reply, carries no balance.
        if (amount > 0 && UsableCoins() == before) ReloadPointBalanceQuietly();
        PopupDirector::Instance().CreatePopup<UserPricingThankYouPopupPresenter>(
            UserPricingThankYouPopup::Param{offer, [self = Ref(this)] { self->Close(true); }});
    };
    // The thank-you step is passed as the completion handler, so it runs even when the reply
    // carries no value, but not after an error.
    WhileLoading(ImplementsFactory::Create<IPayUserPricingUseCase>()->Execute({offer.EventId, amount}))
        .Subscribe([] {}, CommonErrorController::StartErrorHandle, thank)
        .AddTo(*this);
}

void UserPricingPopup::Close(bool closedByOkButton) {
    CloseAllPopups();
    Analytics::LogCloseUserPricingPopup(offer.EventId, GetSelectingCoinValue(), showNextTimeToggle->IsOn(),
                                        closedByOkButton);
}

}  // namespace selvik
