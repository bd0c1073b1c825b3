#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/broker/broker_message.h"
#include "core/popups/base_popup.h"
#include "live/gifts/live_gift_comment_input_popup.h"
#include "platform/scene/template.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

class IPurchaseRepository;

/// The choice of a gift's price, opened by the comment bar's gift button without a parameter.
class LiveGiftPriceSelectPopupPresenter : public BasePopupPresenter {
public:
    std::string TemplatePath() const override { return "Popup/LiveGiftPriceSelectPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

/// One price button of the price popup.
class LiveGiftPriceNode final : public Component {
public:
    /// A price was tapped: the coins.
    struct OnClickedMessage : BrokerMessage<OnClickedMessage, int> {};

    void SetPrice(int value);
    int Price() const { return price; }

private:
    void OnCreate() override;

    Ref<Button> mainButton;
    Ref<Label> priceText;
    int price = 0;

    SELVIK_FIELDS(LiveGiftPriceNode, Component, mainButton, priceText)
};

/// The event's gift prices and the coins that the user can spend. A price beyond those coins leads to the shop.
class LiveGiftPriceSelectPopup final : public BasePopup {
public:
    void Init();

private:
    void OnPause(bool isPaused) override;

    void ShowPrices(const std::vector<int>& prices);
    void OnClickedPrice(int price);
    void OpenCoinPurchase();

    Ref<Label> titleText;
    Ref<Label> haveCoinText;
    Ref<Button> closeButton;
    Ref<Button> purchaseButton;
    std::shared_ptr<Template> liveGiftPriceNode;
    Ref<SceneObject> gridLayoutGroup;
    /// Those placed in the template come first; more are added when the event has more prices.
    std::vector<Ref<LiveGiftPriceNode>> nodeList;

    std::shared_ptr<IPurchaseRepository> purchaseRepository;
    /// One opening of the shop at a time.
    bool canOpenPurchasePopup = true;

    SELVIK_FIELDS(LiveGiftPriceSelectPopup, BasePopup, titleText, haveCoinText, closeButton, purchaseButton,
                  liveGiftPriceNode, gridLayoutGroup, nodeList)
};

}  // namespace selvik
