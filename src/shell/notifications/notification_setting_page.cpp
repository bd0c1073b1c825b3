/*
 * Shows the stored setting on the toggle, sends each change by the user to the service and undoes
 * it on failure.
 */
#include "shell/notifications/notification_setting_page.h"

#include "core/loading/while_loading.h"
#include "service/errors/common_error_controller.h"

namespace selvik {

Routine NotificationSettingPagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<NotificationSettingPage>();
    view->SetNotifidationToggleOn(getNotificationSetting.Execute({}).Enabled);
    view->OnNotificationToggleChanged().Subscribe([this](bool isOn) { changeNotificationSetting(isOn); }).AddTo(view);
    co_return;
}

void NotificationSettingPagePresenter::changeNotificationSetting(bool enabled) {
    const auto onError = [this, enabled](const std::exception_ptr& error) {
        CommonErrorController::StartErrorHandle(error);
        // Puts the toggle back to its earlier state. The page listens to user changes only, so
        // this does not send another request.
        view->SetNotifidationToggleOn(!enabled);
    };
    WhileLoading(setNotificationEnabled.Execute(enabled)).Subscribe([] {}, onError).AddTo(view);
}

}  // namespace selvik
