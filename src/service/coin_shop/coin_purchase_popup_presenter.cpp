/*
 * Runs the coin shop popup from opening to a credited purchase. Init binds the view and starts
 * OpenShop, which fetches the products, opens the store with them, fills the rows and then looks
 * for a purchase left unsettled. A tap on a row goes through execPurchase, which only gets the
 * coins paid for; sendReceipt then has them credited. The restore dialog and the retry after a
 * failed submission enter at sendReceipt too, so nothing is paid for twice.
 */
#include "service/coin_shop/coin_purchase_popup_presenter.h"

#include "core/loading/loading_director.h"
#include "core/popups/popup_director.h"
#include "platform/streams/timers.h"
#include "service/coin_shop/purchase_error_controller.h"
#include "service/coins/point_balance.h"
#include "service/coins/purchase_use_cases.h"
#include "service/coins/reload_point_balance.h"
#include "service/coins/settlement.h"
#include "service/errors/common_error_controller.h"
#include "service/gateway/api_common.h"

namespace selvik {
namespace {

// The first type that matches takes the error and returns, so one failure starts one handler.
// Whatever is neither of the store's two exceptions goes to the common handler.
void ThrowPurchaseException(const std::exception_ptr& error) {
    if (const auto* failure = ErrorAs<PurchaseException>(error))
        return PurchaseErrorController::StartIAPErrorHandling(*failure);
    if (const auto* failure = ErrorAs<PurchaseInitializeException>(error))
        return PurchaseErrorController::StartIAPInitializeError(*failure);
    CommonErrorController::StartErrorHandle(error);
}

void HideLoading() { LoadingDirector::Instance().HiddenLoading(); }

}  // namespace

Task<bool> CoinPurchaseBasePopupPresenter::Init(Ref<BasePopup> popup, IParam) {
    view = popup->As<CoinPurchaseBasePopup>();
    view->StartRoutine(OpenShop());
    initSettingButtons();
    // Watched and not set once, because a settled receipt saves a new balance while the popup is
    // open. Until a balance is cached the figure is 0.
    WatchValue(UsableCoins).Subscribe([this](std::int64_t coins) { view->SetUsableCoins(coins); }).AddTo(view);
    ReloadPointBalanceQuietly().AddTo(view);
    co_await NextFrame();
    co_return true;
}

void CoinPurchaseBasePopupPresenter::initSettingButtons() {
    view->OnCloseButtonClicked().Subscribe(CloseFrontPopup).AddTo(view);
    view->OnClickPurchaseButton().Subscribe([this](const auto& product) { execPurchase(product); }).AddTo(view);
}

// The order matters: the store is set up with the ids of the fetched products, and the rows need
// the prices that only an opened store can give. Each of the two waits has its own timeout, so
// opening can take up to twice PURCHASE_SETUP_TIMEOUT_SECONDS.
Routine CoinPurchaseBasePopupPresenter::OpenShop() {
    try {
        AvailableProducts =
            co_await GetAvailableProductsUseCase(repository).Execute({}).Timeout(PURCHASE_SETUP_TIMEOUT_SECONDS);
        co_await SetupPurchaseUseCase(repository)
            .Execute(AvailableProducts)
            .Timeout(PURCHASE_SETUP_TIMEOUT_SECONDS)
            .Finally([popup = view] {
                if (popup) HideLoading();
            });
    } catch (...) {
        // A failure of either wait ends the routine here, with no rows and no search for an
        // unsettled purchase. The notice stays in the popup after the error dialog is closed.
        view->SetNotice("商品を読み込めませんでした");
        co_return ThrowPurchaseException(std::current_exception());
    }
    CreateItemList();
    if (auto unsettled = co_await FindUnsettledPurchase(repository)) showRestoreConfirmDialog(std::move(unsettled));
}

void CoinPurchaseBasePopupPresenter::CreateItemList() {
    // Counts the rows made, not the products listed: with three products of which the store knows
    // two, it ends at 2. At 0 the notice says that nothing is on sale.
    int count = 0;
    for (const auto& product : AvailableProducts.GetList()) {
        // One that the store does not know has no price and cannot be bought.
        const auto storeProduct = FindProductBySelvikProductUseCase(repository).Execute(product);
        if (!storeProduct) continue;
        view->CreateCoinListItem(product, storeProduct->localizedPrice);
        ++count;
    }
    view->SetNotice(count > 0 ? "" : "現在購入できる商品はありません");
    OnRowsCreated(count);
    view->CreateCommerceButtons();
}

void CoinPurchaseBasePopupPresenter::showRestoreConfirmDialog(StoreProduct product) {
    PopupDirector::Instance().CreatePopup(
        {.Body = "COIN購入処理中にエラーが発生しました。\n購入処理のリトライを行います。",
         .ButtonLabel1 = "OK",
         .Action1 = [self = shared_from_this(), product = std::move(product)] { self->sendReceipt(product); }});
}

void CoinPurchaseBasePopupPresenter::execPurchase(const api::SelvikProduct& product) {
    const auto self = shared_from_this();
    const auto onBought = [self](const api::SelvikProduct& bought) {
        HideLoading();
        // The service's product carries no receipt, so the store's record of it is looked up for
        // the submission.
        self->sendReceipt(FindProductBySelvikProductUseCase(self->repository).Execute(bought));
    };
    const auto onError = [self](const std::exception_ptr& error) {
        HideLoading();
        self->onErrorCoinPurchase();
        ThrowPurchaseException(error);
    };
    // Shown before the purchase starts, so that an outcome that comes at once still finds it there
    // to hide.
    LoadingDirector::Instance().ShowLoading();
    StartPurchaseUseCase(repository, std::make_shared<SystemRepository>())
        .Execute(product)
        .Subscribe(onBought, onError);
}

void CoinPurchaseBasePopupPresenter::sendReceipt(const StoreProduct& product) {
    const auto self = shared_from_this();
    // Whoever has signed out meanwhile is not told.
    const auto isSameUser = [session = APICommon::SessionNumber()] { return session == APICommon::SessionNumber(); };
    // Both handlers compare session numbers first: a receipt sent in session 4 and answered in
    // session 5 opens no dialog.
    const auto onSettled = [self, product, isSameUser] {
        if (!isSameUser()) return;
        // The balance is read on completion, not captured at the start, so that the dialog shows
        // what is cached by then.
        CoinPurchaseBasePopup::ShowPurchaseCompletedDialog(
            self->view, self->AvailableProducts.FindSelvikProductByProductId(product->id), UsableCoins());
    };
    // The show stays down while the receipt is still to be sent: a retry's completion brings it back.
    const auto onError = [self, product, isSameUser](const std::exception_ptr& error) {
        if (!isSameUser()) return;
        PurchaseErrorController::StartSendReceiptErrorHandling(error, product,
                                                               [self, product] { self->sendReceipt(product); });
    };
    SettlePurchase(repository, product).Subscribe(onSettled, onError);
}

}  // namespace selvik
