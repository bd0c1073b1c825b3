#pragma once

#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

// What the coin shop's list is made of.
namespace selvik {

/// A product's row. Until `Init` it is an empty cell.
class CoinListItem final : public Component {
public:
    void Init(const std::string& coins, const std::string& price);
    Observable<> PurchaseClicks() const { return purchaseButton->Clicks(); }

private:
    Ref<SceneObject> valuePart;
    Ref<Label> coinText;
    Ref<Label> priceText;
    Ref<Button> purchaseButton;

    SELVIK_FIELDS(CoinListItem, Component, valuePart, coinText, priceText, purchaseButton)
};

// Each opens one of the two legal notices in the browser.

class CommerceInfoButton final : public Button {
    void OnCreate() override;
};

class FundSettlementInfoButton final : public Button {
    void OnCreate() override;
};

}  // namespace selvik
