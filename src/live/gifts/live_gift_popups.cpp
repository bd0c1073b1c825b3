/*
 * Leads from the list of prices to the comment popup or to the coin purchase. A price node
 * publishes its price as a global message; the popup receives it and compares it with the usable
 * coins. Enough coins open the comment popup on top, too few bring up an offer to buy more. This
 * popup stays underneath until the comment popup reports that it was closed with its close button
 * or that the gift was sent.
 */
#include "live/gifts/live_gift_popups.h"

#include "core/popups/popup_director.h"
#include "live/gifts/gift_repositories.h"
#include "platform/streams/timers.h"
#include "service/coin_shop/coin_purchase_for_live_popup_presenter.h"
#include "service/coins/point_balance.h"
#include "service/coins/purchase_use_cases.h"
#include "service/coins/reload_point_balance.h"
#include "service/coins/settlement.h"
#include "service/errors/common_error_controller.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

Task<bool> LiveGiftPriceSelectPopupPresenter::Init(Ref<BasePopup> view, IParam) {
    view->As<LiveGiftPriceSelectPopup>().Init();
    co_await NextFrame();
    co_return true;
}

void LiveGiftPriceNode::OnCreate() {
    mainButton->Clicks().Subscribe([this] { OnClickedMessage::Instance(price).PublishGlobal(); }).AddTo(*this);
}

void LiveGiftPriceNode::SetPrice(int value) {
    price = value;
    priceText->SetText(std::to_string(value));
}

void LiveGiftPriceSelectPopup::Init() {
    purchaseRepository = std::make_shared<PurchaseRepository>();
    ReloadPointBalanceQuietly().AddTo(*this);

    titleText->SetText("送るCOINを選択してください");
    WatchValue(UsableCoins)
        .Subscribe([this](std::int64_t coins) { haveCoinText->SetText(std::to_string(coins)); })
        .AddTo(*this);

    // Before any list has been saved, the popup opens without price buttons.
    ShowPrices(ImplementsFactory::Create<IGetGiftCoinPriceListUseCase>()->Execute({}).value_or(std::vector<int>()));

    const auto closeThis = [self = Ref(this)] {
        if (self) PopupDirector::Instance().DestroyPopupStep(self.Get());
    };
    closeButton->Clicks().Subscribe(closeThis).AddTo(*this);
    purchaseButton->Clicks().Subscribe([this] { OpenCoinPurchase(); }).AddTo(*this);
    LiveGiftPriceNode::OnClickedMessage::ReceiveGlobal([this](const auto& message) {
        OnClickedPrice(message.param1);
    }).AddTo(*this);
    // The text popup in front has closed by then; with it closed or sent, the choice is over too.
    LiveGiftCommentInputPopup::OnClickedClose::ReceiveGlobal(closeThis).AddTo(*this);
    LiveGiftCommentInputPopup::OnSendGiftComment::ReceiveGlobal(closeThis).AddTo(*this);
}

void LiveGiftPriceSelectPopup::OnPause(bool isPaused) {
    // Coins bought in the store meanwhile should show when the user comes back.
    if (!isPaused) ReloadPointBalanceQuietly().AddTo(*this);
}

void LiveGiftPriceSelectPopup::ShowPrices(const std::vector<int>& prices) {
    // Nodes are added but not removed: with 5 nodes and 3 prices, nodes 0 to 2 are set and shown,
    // and 3 and 4 are hidden.
    while (nodeList.size() < prices.size()) {
        auto& node = liveGiftPriceNode->Instantiate(gridLayoutGroup.Get());
        nodeList.emplace_back(node.GetComponent<LiveGiftPriceNode>());
    }
    for (std::size_t index = 0; index < nodeList.size(); ++index) {
        auto& node = *nodeList[index];
        const bool isUsed = index < prices.size();
        if (isUsed) node.SetPrice(prices[index]);
        node.Owner().SetActive(isUsed);
    }
}

void LiveGiftPriceSelectPopup::OnClickedPrice(int price) {
    // A price equal to the balance passes: 100 coins are enough for 100, while 99 lead to the
    // offer.
    if (UsableCoins() < price) {
        PopupDirector::Instance().CreatePopup({
            .Body = "COINが不足しています\nCOIN購入画面を開きますか？",
            .ButtonLabel1 = "OK",
            .Action1 =
                [self = Ref(this)] {
                    if (self) self->OpenCoinPurchase();
                },
            .ButtonLabel2 = "キャンセル",
        });
        return;
    }
    PopupDirector::Instance().CreatePopup<LiveGiftCommentInputPopupPresenter>(
        LiveGiftCommentInputPopupPresenter::Param::Create(price));
}

void LiveGiftPriceSelectPopup::OpenCoinPurchase() {
    // One opening at a time: the flag falls before the products are requested and rises again on
    // an error, on stopped sales, or when the wait for the purchase popup's task is over.
    if (!canOpenPurchasePopup) return;
    canOpenPurchasePopup = false;
    const auto onError = [this](const std::exception_ptr& error) {
        canOpenPurchasePopup = true;
        CommonErrorController::StartErrorHandle(error);
    };
    const auto onProducts = [this](const SelvikProductList& products) {
        if (products.IsStoppedPurchase()) {
            ShowCoinSalesEndedNotice();
            canOpenPurchasePopup = true;
            return;
        }
        const CoinPurchaseForLivePopupPresenter::Param param{[self = Ref(this)] {
            if (self) self->haveCoinText->SetText(std::to_string(UsableCoins()));
        }};
        const auto opening = PopupDirector::Instance().CreatePopup<CoinPurchaseForLivePopupPresenter>(param);
        // The lambda captures nothing and takes its values as parameters: a coroutine keeps its
        // parameters in its own frame, while captures would be gone with the temporary lambda
        // after the first suspension.
        StartRoutine([](StepTask<bool> opening, Ref<LiveGiftPriceSelectPopup> self) -> Routine {
            co_await opening.Wait();
            if (self) self->canOpenPurchasePopup = true;
        }(opening, this));
    };
    // The timeout turns a request that gets no answer into an error, so onError runs and the
    // purchase button works again.
    GetAvailableProductsUseCase(purchaseRepository)
        .Execute({})
        .Timeout(PURCHASE_SETUP_TIMEOUT_SECONDS)
        .Subscribe(onProducts, onError)
        .AddTo(*this);
}

}  // namespace selvik
