/*
 * Declares the consent scene and the use case that sends the consent. `Initialize` prepares the
 * form and starts the check, `CheckResponce` chooses between the form and the main scene, and
 * `DoAgree` goes on to the main scene once the consent has been accepted.
 */
#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/ui/group.h"
#include "platform/ui/label.h"
#include "platform/ui/widgets/button.h"
#include "platform/ui/widgets/toggle.h"
#include "service/status/system_repository.h"
#include "shell/start/scene_names.h"

namespace selvik {

class IAgreeTermsUseCase : public IUseCase<Unit, Observable<>> {};

class AgreeTermsUseCase final : public IAgreeTermsUseCase {
public:
    Observable<> Execute(Unit) override;
};

/// Stands before the main scene, and shows itself only when revised terms need the user's consent.
class AgreementSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::Agreement; }

    Routine Initialize(IParam param) override;

private:
    void OnDestroy() override;

    void SetUpUI();
    void CheckResponce(const api::SelvikCheckAgreementResponse& reply);
    void DoAgree();
    // Static, like the one below, so both can be passed as plain callbacks that hold no pointer to
    // the scene.
    static void GotoUserMain();
    static void GotoRegistrySelectScene();

    Ref<Label> announceText;
    Ref<Button> termsOfUseButton;
    Ref<Button> privacyPolicyButton;
    Ref<Toggle> agreementToggle;
    Ref<Button> agreementButton;
    // Holds the alpha and the interactable state through which the form is hidden and shown as a
    // whole.
    Ref<UiGroup> canvasGroup;
    AgreementCheckUseCase agreementCheckUseCase;
    AgreeTermsUseCase agreeTermsUseCase;

    SELVIK_FIELDS(AgreementSceneController, Component, announceText, termsOfUseButton, privacyPolicyButton,
                  agreementToggle, agreementButton, canvasGroup)
};

}  // namespace selvik
