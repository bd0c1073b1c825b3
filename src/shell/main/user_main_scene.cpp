/*
 * Brings a signed-in user into the portrait main scene, then picks up any coin purchase that was
 * left unsettled. Initialize runs its steps in order up to the page manager's Init and passes the
 * handle it gets to initializePurchase, which runs on as a routine of its own. That routine
 * prepares the store's products and looks for an unsettled purchase. The product it finds travels
 * through the confirm dialog, the settlement and the completion dialog, which all work on the same
 * purchaseRepository.
 */
#include "shell/main/user_main_scene.h"

#include "core/download/texture_downloader.h"
#include "core/loading/while_loading.h"
#include "core/log/live_debug.h"
#include "core/popups/popup_director.h"
#include "core/util/screen_util.h"
#include "platform/base/log.h"
#include "presentation/viewer/vr_util.h"
#include "service/analytics/analytics.h"
#include "service/coin_shop/coin_purchase_popup.h"
#include "service/coin_shop/purchase_error_controller.h"
#include "service/coins/purchase_use_cases.h"
#include "service/coins/settlement.h"
#include "service/status/server_status_checker.h"
#include "shell/main/user_main_page_manager.h"

namespace selvik {
namespace {

constexpr int MAX_CACHED_TEXTURES = 20;

}  // namespace

Routine UserMainSceneController::Initialize(IParam param) {
    co_await UserBaseSceneController::Initialize(param);
    co_await VRUtil::SwitchTo2D();
    ScreenUtil::ChangeScreenOrientation(ScreenOrientation::Portrait);
    TextureDownloader::SetMaxCacheCount(MAX_CACHED_TEXTURES);
    // The request to turn the screen does not wait, so the views below are held back until the
    // screen stops reporting landscape.
    co_await Until([] { return !Screen::IsLandscape(); });

    Analytics::LogLoginSucceeded();
    // Has to come before the next line, because UserMainPageManager::Instance is set only when
    // that component is created.
    mainViewTemplate->Instantiate();
    const auto offers = co_await UserMainPageManager::Instance->Init();
    StartRoutine(initializePurchase(offers));
    ServerStatusChecker::Instance().EnteredInGame = false;
}

Routine UserMainSceneController::initializePurchase(RoutineHandle after) {
    // Closing an offer closes every popup, and would take the question below with it.
    co_await after;
    // Listing and setup each have their own time limit, so together they may take up to twice
    // PURCHASE_SETUP_TIMEOUT_SECONDS.
    const auto setupPurchase = [repository = purchaseRepository](const SelvikProductList& products) {
        return SetupPurchaseUseCase(repository).Execute(products).Timeout(PURCHASE_SETUP_TIMEOUT_SECONDS);
    };
    const auto listing = GetAvailableProductsUseCase(purchaseRepository).Execute({});
    try {
        // An error or a timeout in either step ends the routine in the catch below, so unsettled
        // purchases are looked for only after a successful setup.
        co_await WhileLoading(listing.Timeout(PURCHASE_SETUP_TIMEOUT_SECONDS).FlatMap(setupPurchase));
    } catch (...) {
        // The coin shop tries again when it opens.
        co_return LiveDebug::LogError(ErrorText(std::current_exception()));
    }
    // No overlay: nearly always this waits its three seconds for nothing.
    if (auto product = co_await FindUnsettledPurchase(purchaseRepository)) showRestoreConfirmDialog(std::move(product));
}

void UserMainSceneController::showRestoreConfirmDialog(StoreProduct product) {
    PopupDirector::Instance().CreatePopup({
        .Body = "COIN購入処理中にエラーが発生しました\n"
                "通信環境をご確認のうえリトライしてください\n"
                "※解決しない場合は「お問い合わせ」よりお問い合わせください",
        .ButtonLabel1 = "OK",
        .Action1 = [self = Ref(this), product] { self->sendRestoreReceipt(product); },
    });
}

// On failure the error controller gets a callback that calls this method again with the same
// product, so the user can retry as often as the error handling offers it.
void UserMainSceneController::sendRestoreReceipt(StoreProduct product) {
    const auto onError = [self = Ref(this), product](const std::exception_ptr& error) {
        PurchaseErrorController::StartSendReceiptErrorHandling(error, product,
                                                               [self, product] { self->sendRestoreReceipt(product); });
    };
    WhileLoading(SettlePurchase(purchaseRepository, product))
        .Subscribe([this, product] { showRestoreCompletedDialog(product->id); }, onError)
        .AddTo(*this);
}

void UserMainSceneController::showRestoreCompletedDialog(const std::string& productId) {
    PopupDirector::Instance().CreatePopup(
        {.Body = PurchaseCompletedText(purchaseRepository->FindSelvikProductByProductId(productId)),
         .ButtonLabel1 = "OK"});
}

}  // namespace selvik
