/*
 * Fills the two popups around a payment from the parameters their presenters unpack, and gives
 * their buttons one shared tap behaviour.
 */
#include "shell/offers/user_pricing_dialogs.h"

#include <fmt/format.h>

#include "core/popups/popup_director.h"
#include "shell/offers/web_picture.h"

namespace selvik {
namespace {

// An empty action is allowed, since calling an empty std::function would throw; the button then
// only closes. The action runs first, and the close applies to whichever popup is in front once it
// has returned.
void RunAndCloseOnTap(Button& button, std::function<void()> action) {
    const auto onTap = [action = std::move(action)] {
        if (action) action();
        CloseFrontPopup();
    };
    button.Clicks().Subscribe(onTap).AddTo(button);
}

}  // namespace

void UserPricingConfirmPopup::Init(const Param& param) {
    titleText->SetText(param.UserPricing.Title);
    bodyText->SetText(
        fmt::format("{}\nチケット代として以下のCOINを支払います\nよろしいですか？", param.UserPricing.EventTitle));
    selectedCoinText->SetText(std::to_string(param.CoinAmount));
    RunAndCloseOnTap(*decideButton, param.OkAction);
    RunAndCloseOnTap(*cancelButton, param.CancelAction);
}

// The banner stays hidden until its picture arrives, so the message and the button work without
// it.
void UserPricingThankYouPopup::Init(const Param& param) {
    messageText->SetText(param.UserPricing.ThankYouMessage);
    ShowWhenLoaded(*bannerImage, param.UserPricing.ThankYouImageUrl);
    RunAndCloseOnTap(*decideButton, param.OkAction);
}

Task<bool> UserPricingConfirmPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    view->As<UserPricingConfirmPopup>().Init(param.Get<UserPricingConfirmPopup::Param>());
    co_return true;
}

Task<bool> UserPricingThankYouPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    view->As<UserPricingThankYouPopup>().Init(param.Get<UserPricingThankYouPopup::Param>());
    co_return true;
}

}  // namespace selvik
