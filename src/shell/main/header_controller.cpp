/*
 * Keeps the coin label in step with the usable coins and handles the two header buttons. The plus
 * button first fetches the products and only then opens the shop, while the announcements button
 * records the reading and loads the page. The subscriptions made here end with the component.
 */
#include "shell/main/header_controller.h"

#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "platform/streams/timers.h"
#include "service/coin_shop/coin_purchase_popup_presenter.h"
#include "service/coins/point_balance.h"
#include "service/coins/purchase_use_cases.h"
#include "service/coins/settlement.h"
#include "service/errors/common_error_controller.h"
#include "service/web/web_constants.h"
#include "shell/main/announce.h"

namespace selvik {

void HeaderController::Init() {
    WatchValue(UsableCoins)
        .Subscribe([this](std::int64_t coins) { havePointText->SetText(std::to_string(coins)); })
        .AddTo(*this);
    plusButton->Clicks().Subscribe([this] { onClickPlusButton(); }).AddTo(*this);
    announcesButton->Clicks().Subscribe([this] { onClickAnnouncesButton(WebConstants::ANNOUNCES()); }).AddTo(*this);
}

void HeaderController::SetShown(bool isShown) { Owner().SetActive(isShown); }

void HeaderController::ChangeAnnounceBadgeStateIfNeed() { announceBadge->SetActive(Announce::IsEnableBadge()); }

void HeaderController::onClickPlusButton() {
    const auto openShop = [](const SelvikProductList& products) {
        // Ended sales are a valid answer and not an error, so they get their own notice in place
        // of the shop.
        if (products.IsStoppedPurchase()) return ShowCoinSalesEndedNotice();
        PopupDirector::Instance().CreatePopup<CoinPurchasePopupPresenter>();
    };
    const auto products = GetAvailableProductsUseCase(std::make_shared<PurchaseRepository>()).Execute({});
    // A product request that outlasts the limit fails and reaches the same handler as other
    // errors.
    WhileLoading(products.Timeout(PURCHASE_SETUP_TIMEOUT_SECONDS))
        .Subscribe(openShop, CommonErrorController::StartErrorHandle)
        .AddTo(*this);
}

void HeaderController::onClickAnnouncesButton(const std::string& url) {
    // The time must be saved before the badge is refreshed below, because the badge is worked out
    // from it.
    Announce::SaveAnnounceReadTime();
    webview->LoadURL(url);
    ChangeAnnounceBadgeStateIfNeed();
}

}  // namespace selvik
