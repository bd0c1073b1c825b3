/*
 * Fills a coin row with its texts, and has each of the two notice buttons open its web page
 * through a click subscription tied to the button.
 */
#include "service/coin_shop/coin_shop_items.h"

#include "platform/device/device.h"
#include "platform/scene/scene_object.h"
#include "service/web/web_constants.h"

namespace selvik {

void CoinListItem::Init(const std::string& coins, const std::string& price) {
    valuePart->SetActive(true);
    coinText->SetText(coins);
    priceText->SetText(price);
}

void CommerceInfoButton::OnCreate() {
    Button::OnCreate();
    // The address is asked for at the click, not when the button is created.
    Clicks().Subscribe([] { Device::Current().OpenUrl(WebConstants::COMMERCE()); }).AddTo(*this);
}

void FundSettlementInfoButton::OnCreate() {
    Button::OnCreate();
    Clicks().Subscribe([] { Device::Current().OpenUrl(WebConstants::SETTLEMENT()); }).AddTo(*this);
}

}  // namespace selvik
