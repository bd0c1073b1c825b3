/*
 * Gives the login screen's input events and typed text to a presenter, which holds the login use
 * case and acts on them. The scene owns the presenter by value and the presenter refers back to
 * the scene, so neither is meant to outlive the other. Work begins when OnStart calls Initialize.
 */
#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/text_field.h"
#include "shell/account/login_repository.h"
#include "shell/start/scene_names.h"

namespace selvik {

class UserLoginSceneController;

class LoginPresenter {
public:
    explicit LoginPresenter(UserLoginSceneController& scene);

    void Initialize();

private:
    void login();

    UserLoginSceneController& scene;
    LoginUseCase loginUseCase;
};

class UserLoginSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::UserLogin; }

    Observable<> OnBackButtonClicked() const { return backButton->Clicks(); }
    Observable<> OnLoginButtonClicked() const { return loginButton->Clicks(); }
    // AsUnit drops the submitted value, so this stream has the same type as a click on the login
    // button; the password itself is read through GetPassword.
    Observable<> OnPasswordSubmitted() const { return passwordInputField->Submits().AsUnit(); }
    Observable<> OnForgotPasswordButtonClicked() const { return forgotPasswordButton->Clicks(); }
    Observable<> OnContactUsButtonClicked() const { return contactUsButton->Clicks(); }
    const std::string& GetMailAddress() const { return mailAddressInputField->Text(); }
    const std::string& GetPassword() const { return passwordInputField->Text(); }

    static void GoRegistrySelectScene();
    static void GoPasswordResetScene();
    static void GoAgreementScene();
    static void GoContactUsScene();

private:
    void OnStart() override { loginPresenter.Initialize(); }

    Ref<Button> backButton;
    Ref<Button> loginButton;
    Ref<Button> forgotPasswordButton;
    Ref<Button> contactUsButton;
    Ref<TextField> mailAddressInputField;
    Ref<TextField> passwordInputField;
    // Built from a scene still under construction, so its constructor should only keep the
    // reference; being declared after the widgets, it is destroyed before them.
    LoginPresenter loginPresenter{*this};

    SELVIK_FIELDS(UserLoginSceneController, Component, backButton, loginButton, forgotPasswordButton, contactUsButton,
                  mailAddressInputField, passwordInputField)
};

}  // namespace selvik
