#pragma once

#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text_field.h"
#include "shell/account/account_repository.h"
#include "shell/account/user_info_repository.h"
#include "shell/main/base_page.h"

// The account settings page and the two pages that it leads to: the mail address and the password.

namespace selvik {

/// The service sends its instructions to the new address; nothing changes until the user follows them.
class ApplyToChangeMailAddressUseCase final : public RepositoryCall<IMailApplicationUseCase, IAccountRepository,
                                                                    &IAccountRepository::ApplyToChangeEmailAddress> {
    using RepositoryCall::RepositoryCall;
};

/// The new password and its confirmation, which the service compares.
class ChangePasswordUseCase final
    : public UseCaseOver<IUseCase<std::pair<std::string, std::string>, Observable<>>, IUserInfoRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<> Execute(std::pair<std::string, std::string> passwords) override {
        return repository->ResetPassword(std::move(passwords.first), std::move(passwords.second));
    }
};

class AccountSettingPage final : public BasePage {
public:
    Observable<> OnPasswordChangeButtonClicked() const { return passwordChangeButton->Clicks(); }
    Observable<> OnMailAddressChangeButtonClicked() const { return MailAddressChangeButton->Clicks(); }

private:
    Ref<Button> passwordChangeButton;
    Ref<Button> MailAddressChangeButton;

    SELVIK_FIELDS(AccountSettingPage, Component, passwordChangeButton, MailAddressChangeButton)
};

class AccountSettingPagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/AccountSettingPage"; }
    PageInfo Info() const override {
        return {.Title = "アカウント設定", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;
};

class MailAddressChangePage final : public BasePage {
public:
    static inline const std::string CHANGED = "再設定のご案内をお送りしました";

    const std::string& GetMailAddress() const { return mailAddressInputField->Text(); }
    void ShowChangedMailAddressPopup();
    Observable<> OnMailAddressChangeButtonClicked() const { return mailAddressChangeButton->Clicks(); }

private:
    Ref<TextField> mailAddressInputField;
    Ref<Button> mailAddressChangeButton;

    SELVIK_FIELDS(MailAddressChangePage, Component, mailAddressInputField, mailAddressChangeButton)
};

/// Sends the address as it was typed: the service judges it.
class MailAddressChangePagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/MailAddressChangePage"; }
    PageInfo Info() const override {
        return {.Title = "メールアドレス変更", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    void changeMailAddress();

    Ref<MailAddressChangePage> view;
    ApplyToChangeMailAddressUseCase applyToChangeMailAddress{std::make_shared<AccountRepository>()};
};

class PasswordChangePage final : public BasePage {
public:
    static inline const std::string CHANGED = "パスワード変更が完了しました";

    const std::string& GetPassword() const { return passwordInputField->Text(); }
    const std::string& GetSecondPassword() const { return secondPasswordInputField->Text(); }
    void ShowChangedPasswordPopup();
    Observable<> OnPasswordChangeButtonClicked() const { return passwordChangeButton->Clicks(); }

private:
    Ref<TextField> passwordInputField;
    Ref<TextField> secondPasswordInputField;
    Ref<Button> passwordChangeButton;

    SELVIK_FIELDS(PasswordChangePage, Component, passwordInputField, secondPasswordInputField, passwordChangeButton)
};

/// Sends both fields as they were typed: the service checks the length and that they agree.
class PasswordChangePagePresenter final : public BasePagePresenter {
public:
    std::string ViewPath() const override { return "Page/PasswordChangePage"; }
    PageInfo Info() const override {
        return {.Title = "パスワード変更", .IsNavigationBarEnabled = true, .IsFooterEnabled = true};
    }
    Routine Init(Ref<BasePage> page, IParam param) override;

private:
    void changePassword();

    Ref<PasswordChangePage> view;
    ChangePasswordUseCase changePasswordUseCase{std::make_shared<UserInfoRepository>()};
};

/// A message with one OK that does nothing more, as every page of the account settings shows.
void ShowAccountMessage(const std::string& text);

}  // namespace selvik
