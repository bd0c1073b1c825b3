/*
 * Binds the login form's events to their actions. The login button and a submitted password start
 * the same sign-in, which chains the asset check onto the login and picks the next scene from the
 * resulting `AssetState`.
 */
#include "shell/sign_in/login_scene.h"

#include "core/loading/while_loading.h"
#include "core/scenes/scene_manager.h"
#include "service/errors/common_error_controller.h"
#include "service/web/mailer.h"
#include "shell/launch/launch_use_case.h"
#include "shell/sign_in/agreement_scene.h"
#include "shell/sign_in/mail_application_scenes.h"
#include "shell/start/mobile_scene_changer.h"

namespace selvik {

LoginPresenter::LoginPresenter(UserLoginSceneController& scene)
    : scene(scene), loginUseCase(std::make_shared<LoginRepository>(), std::make_shared<UserInfoRepository>()) {}

void LoginPresenter::Initialize() {
    // The handlers named through `scene` are static members, so they are passed as plain
    // functions; only the two login handlers capture the presenter.
    scene.OnBackButtonClicked().Subscribe(scene.GoRegistrySelectScene).AddTo(scene);
    scene.OnLoginButtonClicked().Subscribe([this] { login(); }).AddTo(scene);
    scene.OnPasswordSubmitted().Subscribe([this] { login(); }).AddTo(scene);
    scene.OnForgotPasswordButtonClicked().Subscribe(scene.GoPasswordResetScene).AddTo(scene);
    scene.OnContactUsButtonClicked().Subscribe(scene.GoContactUsScene).AddTo(scene);
}

void LoginPresenter::login() {
    const auto goOn = [this](AssetState state) {
        // Any state other than `Downloaded` leads to the registry selection.
        state == AssetState::Downloaded ? scene.GoAgreementScene() : scene.GoRegistrySelectScene();
    };
    const auto onError = [](const std::exception_ptr& error) { CommonErrorController::ShowCommonErrorPopup(error); };
    // The overlay stays up for the download too: a second login meanwhile would remove the new tokens.
    const auto signIn = loginUseCase.Execute({scene.GetMailAddress(), scene.GetPassword()});
    // The asset check starts only after the login has emitted, and an error from either step
    // arrives in `onError`.
    WhileLoading(signIn.FlatMap([] { return MasterDataRepository().CheckAssetState(); }))
        .Subscribe(goOn, onError)
        .AddTo(scene);
}

void UserLoginSceneController::GoRegistrySelectScene() {
    MobileSceneChanger::Instance().GoToRegistrySelectScene(false);
}

void UserLoginSceneController::GoPasswordResetScene() {
    SelvikSceneManager::Instance().ChangeScene<PasswordResetSceneController>();
}

// The login need not know whether consent is due, as the agreement scene goes on by itself when it
// is not.
void UserLoginSceneController::GoAgreementScene() {
    SelvikSceneManager::Instance().ChangeScene<AgreementSceneController>();
}

void UserLoginSceneController::GoContactUsScene() { Mailer::CreateContactMail(); }

}  // namespace selvik
