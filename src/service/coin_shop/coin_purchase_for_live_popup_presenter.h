#pragma once

#include "service/coin_shop/coin_purchase_popup_presenter.h"

namespace selvik {

class SoundSource;

/// The shop during an event: it turns the show down while the user decides, and closes after a purchase.
class CoinPurchaseForLivePopupPresenter final : public CoinPurchaseBasePopupPresenter {
public:
    struct Param {
        std::function<void()> updateLiveGiftPricePopupHaveCoinText;
    };

    std::string TemplatePath() const override { return "Popup/CoinPurchaseForLivePopup"; }
    Task<bool> BeforeInit(IParam param) override;
    Task<bool> Init(Ref<BasePopup> popup, IParam param) override;

private:
    void initSettingButtons() override;
    void OnRowsCreated(int count) override;
    void onErrorCoinPurchase() override;
    void OnCompletedOk();
    void FadeMusic(bool out);

    Param given;
    Ref<SoundSource> music;
    bool isMusicFadedOut = false;
};

}  // namespace selvik
