/*
 * Declares the offer popup and its presenter. The popup keeps the offer and the index of the
 * chosen price, from which its labels, colours and buttons are derived.
 */
#pragma once

#include "core/popups/base_popup.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/slider.h"
#include "platform/ui/widgets/toggle.h"
#include "service/pricing/user_pricing.h"

namespace selvik {

/// An offer to pay what one wants. It stays open until it is paid or declined, and then closes every popup.
class UserPricingPopup final : public BasePopup {
public:
    // Meant to be called once per popup, as each call subscribes to the buttons and the balance
    // again.
    void Init(UserPricing value);

private:
    void OnCreate() override;

    // Also subscribes to the slider, so it belongs to the setup; later changes go through
    // UpdateCoinView.
    void UpdateView();
    int GetSelectingCoinValue() const;
    void UpdateCoinView();
    void OnClickCancel();
    void CloseThisPopupAsCancel();
    void OnClickDecide();
    // Takes the confirmed amount as an argument, because the slider may have moved since.
    void Pay(int amount);
    void Close(bool closedByOkButton);

    Ref<Label> titleText;
    Ref<Image> bannerImage;
    Ref<Label> messageText;
    Ref<Slider> coinSlider;
    Ref<Image> sliderFill;
    Ref<Image> negativeIcon;
    Ref<Image> positiveIcon;
    Ref<Label> selectedCoinText;
    Ref<Label> selectedCoinUnitText;
    Ref<Label> heldCoinText;
    Ref<Button> purchaseButton;
    Ref<Button> decideButton;
    Ref<Button> cancelButton;
    Ref<Toggle> showNextTimeToggle;
    Ref<SceneObject> warning;
    // Colours the amount, its unit and the slider's fill while the balance falls short.
    Color warningColor{1, 0, 0};

    UserPricing offer;
    Color sliderFillNormalColor;
    // A position in offer.CoinPrices, not an amount; GetSelectingCoinValue turns it into one and
    // checks the range.
    int selectingCoinIndex = 0;

    SELVIK_FIELDS(UserPricingPopup, BasePopup, titleText, bannerImage, messageText, coinSlider, sliderFill,
                  negativeIcon, positiveIcon, selectedCoinText, selectedCoinUnitText, heldCoinText, purchaseButton,
                  decideButton, cancelButton, showNextTimeToggle, warning, warningColor)
};

/// Opened with the `UserPricing`.
class UserPricingPopupPresenter final : public BasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Prefabs/Popup/UserPricingPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

}  // namespace selvik
