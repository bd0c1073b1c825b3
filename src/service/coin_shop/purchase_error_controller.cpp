/*
 * Turns a failed step of a coin purchase into one popup. Failures of the store's set-up and of the
 * payment are told by their type or reason, while a failed submission of a receipt is first sorted
 * by whether sending it again can help.
 */
#include "service/coin_shop/purchase_error_controller.h"

#include "core/popups/popup_director.h"
#include "platform/streams/errors.h"
#include "service/errors/common_error_controller.h"
#include "service/status/server_status.h"
#include "service/web/mailer.h"

namespace selvik::PurchaseErrorController {
namespace {

void ShowMessage(std::string body) {
    PopupDirector::Instance().CreatePopup({.Body = std::move(body), .ButtonLabel1 = "OK"});
}

void ShowRetry(std::function<void()> retry) {
    PopupDirector::Instance().CreatePopup(
        {.Body = "COIN購入処理中にエラーが発生しました\n通信環境をお確かめのうえ「再試行」をお願いいたします\n"
                 "解決しない場合はお手数ですがアプリの「メニュー>>お問い合わせ」より状況をご報告ください",
         .ButtonLabel1 = "再試行",
         .Action1 = std::move(retry),
         .ButtonLabel2 = "終了"});
}

void ShowContact() {
    PopupDirector::Instance().CreatePopup(
        {.Body = "COIN購入処理中にエラーが発生しました。\n"
                 "正常に購入処理が終了していない可能性があるので、お手数ですが「お問い合わせ」よりお問い合わせください",
         .ButtonLabel1 = "お問い合わせ",
         .Action1 = Mailer::CreateContactMail,
         .ButtonLabel2 = "終了"});
}

}  // namespace

void StartIAPErrorHandling(const PurchaseException& error) {
    using enum PurchaseFailureReason;
    switch (error.PurchaseFailureReason) {
        case PurchasingUnavailable:
            return ShowMessage("アプリ内課金の機能が制限されています\n端末の設定からApp内購入をご確認ください");
        case ExistingPurchasePending:
            return ShowMessage(
                "前回のCOIN購入が完了しておりません\nしばらくお待ちいただいてから再度購入をお試しください");
        case SignatureInvalid:
        case PaymentDeclined:
            return ShowRetry({});
        case UserCancelled:
            return ShowMessage("COINの購入をキャンセルしました");
        // Takes every reason without a text of its own, such as the Unnamed and ProductUnavailable
        // that IAPurchaseMobileManager raises before it asks the store.
        default:
            return ShowMessage("COIN購入処理中にエラーが発生したためご購入をキャンセルしました");
    }
}

void StartIAPInitializeError(const PurchaseInitializeException&) {
    ShowMessage("エラーが発生しました\n通信環境をご確認のうえ再度お試しください");
}

void StartSendReceiptErrorHandling(const std::exception_ptr& error, StoreProduct product, std::function<void()> retry) {
    if (ErrorAs<ServerStatusException>(error)) return CommonErrorController::StartErrorHandle(error);
    // Must come before the retry: a refused receipt would only be refused again, so the user is
    // sent to support instead.
    if (IsReceiptRefusal(error)) return ShowContact();
    ShowRetry([product = std::move(product), retry = std::move(retry)] {
        // Tested at the tap and not when the dialog is made, since the purchase may be settled
        // while the dialog is open. The default retry is empty, and calling an empty std::function
        // throws.
        if (retry && product->HasReceipt()) retry();
    });
}

}  // namespace selvik::PurchaseErrorController
