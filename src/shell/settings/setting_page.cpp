/*
 * Wires the buttons of the settings menu to page changes, web addresses, the contact mail and two
 * actions that need a confirmation. Logging out and clearing the cache pass back and forth between
 * presenter and view: the button makes the view open a dialog, the dialog emits a subject of the
 * view, and the presenter's subscription to that subject does the work. Clearing ends in a second
 * dialog, whose OK leads to the splash scene.
 */
#include "shell/settings/setting_page.h"

#include "core/download/asset_download_manager.h"
#include "core/download/download_asset_version_cache.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "platform/base/log.h"
#include "platform/device/device.h"
#include "service/web/mailer.h"
#include "service/web/web_constants.h"
#include "shell/launch/splash_scene.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/notifications/notification_setting_page.h"
#include "shell/settings/account_setting_pages.h"
#include "shell/settings/coin_history_page.h"
#include "shell/settings/server_check_page.h"
#include "shell/sign_in/login_scene.h"

namespace selvik {

/// Holds the page weakly: a page that has gone by the time of the tap raises nothing.
std::function<void()> SettingPage::raise(Subject<> SettingPage::* subject) {
    // Keeps a pointer to member and not the address of the subject, so the subject is looked up in
    // the page only after `self` has been tested.
    return [self = Ref(this), subject] {
        if (self) ((*self).*subject).Emit();
    };
}

void SettingPage::ShowLogoutCheckDialog() {
    // The second button is given no action: cancelling emits nothing, and the presenter does not
    // hear of it.
    PopupDirector::Instance().CreatePopup({.Body = LOGOUT_CHECK,
                                           .ButtonLabel1 = "ログアウト",
                                           .Action1 = raise(&SettingPage::logoutCheckDialogLogoutClicked),
                                           .ButtonLabel2 = "キャンセル"});
}

void SettingPage::ShowCacheClearConfirmDialog() {
    PopupDirector::Instance().CreatePopup({.Body = CACHE_CLEAR_CONFIRM,
                                           .ButtonLabel1 = "OK",
                                           .Action1 = raise(&SettingPage::cacheClearConfirmDialogOKClicked),
                                           .ButtonLabel2 = "キャンセル"});
}

// Has a single button, as the files are already gone and there is nothing left to cancel.
void SettingPage::ShowCacheClearedDialog() {
    PopupDirector::Instance().CreatePopup(
        {.Body = CACHE_CLEARED, .ButtonLabel1 = "OK", .Action1 = raise(&SettingPage::cacheClearedDialogOKClicked)});
}

void SettingPage::ShowCacheClearFailedDialog() {
    PopupDirector::Instance().CreatePopup({.Body = CACHE_CLEAR_FAILED,
                                           .ButtonLabel1 = "OK",
                                           .Action1 = raise(&SettingPage::cacheClearedDialogOKClicked)});
}

void SettingPage::GoLoginScene() { SelvikSceneManager::Instance().ChangeScene<UserLoginSceneController>(); }

Routine SettingPagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<SettingPage>();
    // Reads `view` at each call, so the assignment above has to come first.
    const auto on = [this](const Ref<Button>& button, std::function<void()> action) {
        button->Clicks().Subscribe(std::move(action)).AddTo(view);
    };
    // Takes the function and not its result, so the address is asked for at the tap and not while
    // the page is being set up.
    const auto browse = [](std::string (*address)()) { return [address] { Device::Current().OpenUrl(address()); }; };
    on(view->notificationButton,
       [] { UserMainPageManager::Instance->ChangePage<NotificationSettingPagePresenter>({}, false); });
    on(view->accountButton, [] { UserMainPageManager::Instance->ChangePage<AccountSettingPagePresenter>({}, true); });
    on(view->coinButton, [] { UserMainPageManager::Instance->ChangePage<CoinHistoryPagePresenter>({}, false); });
    on(view->licenseButton, browse(WebConstants::LICENSE));
    on(view->privacyPolicyButton, browse(WebConstants::PRIVACY_POLICY));
    on(view->termsButton, browse(WebConstants::TERMS));
    on(view->helpPageButton, browse(WebConstants::HELP));
    on(view->contactButton, [] { Mailer::CreateContactMail(); });
    on(view->serverCheckButton, [] { UserMainPageManager::Instance->ChangePage<ServerCheckPagePresenter>({}, false); });
    on(view->cacheClearButton, [this] { view->ShowCacheClearConfirmDialog(); });
    on(view->logoutButton, [this] { view->ShowLogoutCheckDialog(); });

    // The work hangs on the dialog's subject and not on the button, so nothing is cleared before
    // the user has confirmed.
    view->OnCacheClearConfirmDialogOKClicked().Subscribe([this] { ClearCache(); }).AddTo(view);
    // The splash runs the launch check again, which fetches what the next use needs.
    view->OnCacheClearedDialogOKClicked()
        .Subscribe([] { SelvikSceneManager::Instance().ChangeScene<SplashSceneController>({}, true); })
        .AddTo(view);
    view->OnLogoutCheckDialogLogoutClicked().Subscribe([this] { logout(); }).AddTo(view);
    co_return;
}

// Goes through all its steps even when the deletion fails: the versions are dropped either way,
// and one of two dialogs follows.
void SettingPagePresenter::ClearCache() {
    bool isCleared = true;
    try {
        AssetDownloadManager::ClearCache();
    } catch (const std::exception& error) {
        // The error is logged and remembered instead of being passed on, because the versions
        // below still have to be cleared and the user still needs a dialog to move on from.
        Log::Error(std::string("Clearing the downloads: ") + error.what());
        isCleared = false;
    }
    // Whatever stayed is checked again, and what is missing downloaded, before its next use.
    DownloadAssetVersionCache::ClearAllVersions();
    // Both dialogs emit the same subject on OK, so a partly failed clearing returns to the splash
    // as well.
    isCleared ? view->ShowCacheClearedDialog() : view->ShowCacheClearFailedDialog();
}

// Reached only through the logout dialog. The use case is run before the scene change, so the
// login scene is not requested until that call has returned.
void SettingPagePresenter::logout() {
    logoutUseCase.Execute({});
    view->GoLoginScene();
}

}  // namespace selvik
