/*
 * Declares the confirmation and thank-you popups of an offer, each with a presenter that names its
 * template and hands the Param on to the popup's Init.
 */
#pragma once

#include "core/popups/base_popup.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "service/pricing/user_pricing.h"

namespace selvik {

// The popups before and after the payment of an offer. A button runs its action, if any, and closes the front popup.

class UserPricingConfirmPopup final : public BasePopup {
public:
    // Filled by position where the popup is opened, so a new or moved field must be matched there.
    struct Param {
        // The member bears the name of its type, hence the qualified type name.
        selvik::UserPricing UserPricing;
        // Fixed when the popup opens; it does not follow the slider behind it.
        int CoinAmount = 0;
        std::function<void()> OkAction;
        // May stay empty, and cancelling then only closes this popup.
        std::function<void()> CancelAction;
    };

    void Init(const Param& param);

private:
    Ref<Label> titleText;
    Ref<Label> bodyText;
    Ref<Label> selectedCoinText;
    Ref<Button> decideButton;
    Ref<Button> cancelButton;

    SELVIK_FIELDS(UserPricingConfirmPopup, BasePopup, titleText, bodyText, selectedCoinText, decideButton, cancelButton)
};

class UserPricingThankYouPopup final : public BasePopup {
public:
    struct Param {
        selvik::UserPricing UserPricing;
        std::function<void()> OkAction;
    };

    void Init(const Param& param);

private:
    Ref<Label> messageText;
    Ref<Image> bannerImage;
    Ref<Button> decideButton;

    SELVIK_FIELDS(UserPricingThankYouPopup, BasePopup, messageText, bannerImage, decideButton)
};

class UserPricingConfirmPopupPresenter final : public BasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Prefabs/Popup/UserPricingConfirmPopup"; }
    // The param must hold a UserPricingConfirmPopup::Param, which is copied into labels and button
    // handlers.
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

class UserPricingThankYouPopupPresenter final : public BasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Prefabs/Popup/UserPricingThankYouPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

}  // namespace selvik
