/*
 * Declares the page with the push message toggle and the presenter that ties it to the service.
 * The presenter reads the setting through SettingRepository but writes it through
 * UserInfoRepository.
 */
#pragma once

#include "platform/ui/widgets/toggle.h"
#include "shell/account/user_info_repository.h"
#include "shell/main/base_page.h"
#include "shell/settings/setting_repository.h"

namespace selvik {

class SetNotificationEnabledUseCase final : public RepositoryCall<IUseCase<bool, Observable<>>, IUserInfoRepository,
                                                                  &IUserInfoRepository::SetNotificationEnabled> {
    using RepositoryCall::RepositoryCall;
};

class NotificationSettingPage final : public BasePage {
public:
    // A value set here does not come back through OnNotificationToggleChanged, so the presenter
    // can correct the toggle freely.
    void SetNotifidationToggleOn(bool isOn) { notificationToggle->SetOn(isOn); }
    /// Only the user's own changes.
    Observable<bool> OnNotificationToggleChanged() const { return notificationToggle->UserChanges(); }

private:
    Ref<Toggle> notificationToggle;

    SELVIK_FIELDS(NotificationSettingPage, Component, notificationToggle)
};

class NotificationSettingPagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/NotificationSettingPage"; }
    PageInfo Info() const override {
        return {.Title = "アプリ通知設定", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    void changeNotificationSetting(bool enabled);

    // Set at the start of Init; changeNotificationSetting and its error handler rely on it. The
    // subscriptions are tied to this view, not to the presenter.
    Ref<NotificationSettingPage> view;
    SetNotificationEnabledUseCase setNotificationEnabled{std::make_shared<UserInfoRepository>()};
    GetNotificationSettingUseCase getNotificationSetting{std::make_shared<SettingRepository>()};
};

}  // namespace selvik
