/*
 * Builds the popups that stop the user when the service is closed to the app or its terms have
 * changed. Maintenance and revised terms share `ShowAndRestart`, whose button leads to the splash
 * scene, while the forced update sends the user to the store.
 */
#include "service/status/status_popups.h"

#include "core/popups/popup_director.h"
#include "platform/device/device.h"
#include "service/shell/shell_interfaces.h"
#include "service/status/server_status.h"

namespace selvik {
namespace {

void ShowAndRestart(std::string body) {
    const auto restart = [] {
        // Looked up when the button is pressed, not when the popup is made. Without a changer the
        // scene stays as it is.
        if (const auto changer = LiveSceneChanger::Instance()) changer->GoToSplashScene();
    };
    PopupDirector::Instance().CreatePopup({.Body = std::move(body), .ButtonLabel1 = "OK", .Action1 = restart});
}

}  // namespace

void ForceUpdatePopupPresenter::Show(std::string storeUrl) {
    // The action owns its copy of the address, because it runs after `Show` has returned. The
    // popup stays open, so the action can run repeatedly and must not move `url` away.
    PopupDirector::Instance().CreatePopup({
        .Body = "新しいバージョンがあります。ストアからアップデートを行ってください。",
        .ShouldAutoCloseButton1 = false,
        .ButtonLabel1 = "アップデート",
        .Action1 = [url = std::move(storeUrl)] { Device::Current().OpenUrl(url); },
    });
}

void MaintenancePopupPresenter::Show(std::string message) { ShowAndRestart(std::move(message)); }

void AgreementPopupPresenter::Show() {
    ShowAndRestart(
        "アプリの規約が更新されました\n"
        "サービスを続けてご利用いただくため\n"
        "利用規約とプライバシーポリシーへの\n"
        "同意をお願いいたします");
}

void ShowServerStatusPopup(const ServerStatusInfo& info) {
    const auto status = info.GetServerStatus();
    if (status == ServerStatus::NeedAppUpdate) ForceUpdatePopupPresenter::Show(info.GetStoreUrlForNeedUpdate());
    if (status == ServerStatus::UnderMaintenance) MaintenancePopupPresenter::Show(info.MaintenanceMessage);
}

}  // namespace selvik
