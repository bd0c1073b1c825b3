/*
 * Sends the typed address to the use case the derived scene supplied and confirms with a popup
 * whose button leads back to the registry-select scene. The create button and submitting the text
 * field both end in apply, so the two ways behave alike.
 */
#include "shell/sign_in/mail_application_scenes.h"

#include "core/loading/while_loading.h"
#include "core/popups/popup_director.h"
#include "service/errors/common_error_controller.h"
#include "shell/start/mobile_scene_changer.h"

namespace selvik {

Routine MailApplicationSceneController::Initialize(IParam param) {
    backButton->Clicks().Subscribe(goRegistryScene).AddTo(*this);
    createButton->Clicks().Subscribe([this] { apply(); }).AddTo(*this);
    mailAddressInputField->Submits().Subscribe([this] { apply(); }).AddTo(*this);
    return UserBaseSceneController::Initialize(std::move(param));
}

void MailApplicationSceneController::goRegistryScene() {
    MobileSceneChanger::Instance().GoToRegistrySelectScene(false);
}

void MailApplicationSceneController::apply() {
    // Captures nothing, so neither the popup nor its button action depends on this scene.
    const auto onApplied = [] {
        PopupDirector::Instance().CreatePopup(
            {.Body = "ご案内をお送りしました", .ButtonLabel1 = "OK", .Action1 = goRegistryScene});
    };
    WhileLoading(useCase->Execute(mailAddressInputField->Text()))
        .Subscribe(onApplied, CommonErrorController::StartErrorHandle)
        .AddTo(*this);
}

}  // namespace selvik
