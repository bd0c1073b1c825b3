/*
 * Shares one mail form between account creation and password reset. The base class handles the
 * widgets and the request, while each derived scene supplies only its scene name and the use case
 * that the base executes.
 */
#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text_field.h"
#include "shell/account/account_repository.h"
#include "shell/start/scene_names.h"

namespace selvik {

/// A scene that takes a mail address and has the service write to it.
class MailApplicationSceneController : public UserBaseSceneController {
public:
    Routine Initialize(IParam param) override;

protected:
    // Inside the parentheses the name means the parameter, which hides the member, so ownership
    // moves from the argument into the field.
    explicit MailApplicationSceneController(std::unique_ptr<IMailApplicationUseCase> useCase)
        : useCase(std::move(useCase)) {}

private:
    static void goRegistryScene();
    void apply();

    // The pointer is const, so the use case chosen at construction stays for the scene's whole
    // life.
    const std::unique_ptr<IMailApplicationUseCase> useCase;
    Ref<Button> backButton;
    Ref<Button> createButton;
    Ref<TextField> mailAddressInputField;

    SELVIK_FIELDS(MailApplicationSceneController, Component, backButton, createButton, mailAddressInputField)
};

// Differs from the password-reset scene only in its name and in applying for a new account.
class AccountCreateSceneController final : public MailApplicationSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::AccountCreate; }

    AccountCreateSceneController()
        : MailApplicationSceneController(
              std::make_unique<ApplyToCreateAccountUseCase>(std::make_shared<AccountRepository>())) {}
};

class PasswordResetSceneController final : public MailApplicationSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::PasswordReset; }

    PasswordResetSceneController()
        : MailApplicationSceneController(
              std::make_unique<ApplyToPasswordResetUseCase>(std::make_shared<AccountRepository>())) {}
};

}  // namespace selvik
