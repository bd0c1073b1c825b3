#include "shell/settings/account_setting_pages.h"

#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "service/errors/common_error_controller.h"
#include "shell/main/user_main_page_manager.h"

namespace selvik {

void ShowAccountMessage(const std::string& text) {
    PopupDirector::Instance().CreatePopup({.Body = text, .ButtonLabel1 = "OK"});
}

Routine AccountSettingPagePresenter::Init(Ref<BasePage> page, IParam) {
    const Ref view = page->As<AccountSettingPage>();
    view->OnPasswordChangeButtonClicked()
        .Subscribe([] { UserMainPageManager::Instance->ChangePage<PasswordChangePagePresenter>({}, false); })
        .AddTo(view);
    view->OnMailAddressChangeButtonClicked()
        .Subscribe([] { UserMainPageManager::Instance->ChangePage<MailAddressChangePagePresenter>({}, false); })
        .AddTo(view);
    co_return;
}

void MailAddressChangePage::ShowChangedMailAddressPopup() { ShowAccountMessage(CHANGED); }

Routine MailAddressChangePagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<MailAddressChangePage>();
    view->OnMailAddressChangeButtonClicked().Subscribe([this] { changeMailAddress(); }).AddTo(view);
    co_return;
}

void MailAddressChangePagePresenter::changeMailAddress() {
    WhileLoading(applyToChangeMailAddress.Execute(view->GetMailAddress()))
        .Subscribe([this] { view->ShowChangedMailAddressPopup(); },
                   [](const std::exception_ptr& error) { CommonErrorController::StartErrorHandle(error); })
        .AddTo(view);
}

void PasswordChangePage::ShowChangedPasswordPopup() { ShowAccountMessage(CHANGED); }

Routine PasswordChangePagePresenter::Init(Ref<BasePage> page, IParam) {
    view = page->As<PasswordChangePage>();
    view->OnPasswordChangeButtonClicked().Subscribe([this] { changePassword(); }).AddTo(view);
    co_return;
}

void PasswordChangePagePresenter::changePassword() {
    // The repository stores the new tokens that the reply carries before this emits.
    WhileLoading(changePasswordUseCase.Execute({view->GetPassword(), view->GetSecondPassword()}))
        .Subscribe([this] { view->ShowChangedPasswordPopup(); },
                   [](const std::exception_ptr& error) { CommonErrorController::StartErrorHandle(error); })
        .AddTo(view);
}

}  // namespace selvik
