#pragma once

#include "platform/streams/subject.h"
#include "platform/ui/widgets/button.h"
#include "shell/account/login_repository.h"
#include "shell/main/base_page.h"

namespace selvik {

/// The settings menu's view: its buttons, its three confirmations and the way to the login scene.
class SettingPage final : public BasePage {
public:
    static inline const std::string LOGOUT_CHECK = "SELVIKからログアウトしますか？";
    static inline const std::string CACHE_CLEAR_CONFIRM =
        "ライブに正常な参加ができない方はキャッシュクリアをお試しください。必要なデータはライブ参加前に再び自動ダウンロ"
        "ードされます。"
        "ダウンロード済みのファイルをキャッシュクリアしますか？ ※キャッシュクリア後アプリを再起動します";
    static inline const std::string CACHE_CLEARED = "キャッシュクリアが完了しました\n起動画面に戻ります";
    static inline const std::string CACHE_CLEAR_FAILED =
        "キャッシュクリアを完了できませんでした\n一部のファイルを削除できませんでした\n起動画面に戻ります";

    void ShowLogoutCheckDialog();
    void ShowCacheClearConfirmDialog();
    void ShowCacheClearedDialog();
    /// Its OK leads where that of the cleared dialog does.
    void ShowCacheClearFailedDialog();
    /// Opens the login scene, which unloads the main scene.
    void GoLoginScene();

    Observable<> OnCacheClearConfirmDialogOKClicked() const { return cacheClearConfirmDialogOKClicked; }
    Observable<> OnCacheClearedDialogOKClicked() const { return cacheClearedDialogOKClicked; }
    Observable<> OnLogoutCheckDialogLogoutClicked() const { return logoutCheckDialogLogoutClicked; }

private:
    friend class SettingPagePresenter;

    std::function<void()> raise(Subject<> SettingPage::* subject);

    Ref<Button> notificationButton;
    Ref<Button> accountButton;
    Ref<Button> coinButton;
    Ref<Button> licenseButton;
    Ref<Button> privacyPolicyButton;
    Ref<Button> termsButton;
    Ref<Button> serverCheckButton;
    Ref<Button> helpPageButton;
    Ref<Button> contactButton;
    Ref<Button> cacheClearButton;
    Ref<Button> logoutButton;
    Subject<> cacheClearConfirmDialogOKClicked;
    Subject<> cacheClearedDialogOKClicked;
    Subject<> logoutCheckDialogLogoutClicked;

    SELVIK_FIELDS(SettingPage, Component, notificationButton, accountButton, coinButton, licenseButton,
                  privacyPolicyButton, termsButton, serverCheckButton, helpPageButton, contactButton, cacheClearButton,
                  logoutButton)
};

/// The root of the settings tab: the notification setting, the account, the coin history, the connectivity test, the
/// service's web pages and the support mail, clearing the downloads, and logging out.
class SettingPagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/SettingPage"; }
    PageInfo Info() const override {
        return {.Title = "メニュー", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    void ClearCache();
    void logout();

    Ref<SettingPage> view;
    LogoutUseCase logoutUseCase{std::make_shared<LoginRepository>()};
};

}  // namespace selvik
