/*
 * Asks on entry whether consent is needed, and either goes straight on to the main scene or fades
 * in the form. The form is wired and hidden before the request goes out, so nothing of it shows
 * while the answer is awaited. Consenting sends a second request and then takes the same way on. A
 * failed check offers the registry selection, while a failed consent goes to the common error
 * handling.
 */
#include "shell/sign_in/agreement_scene.h"

#include <fmt/format.h>

#include "core/loading/while_loading.h"
#include "core/scenes/scene_manager.h"
#include "platform/device/device.h"
#include "platform/tween/tweens.h"
#include "service/clients/user_service_api_client.h"
#include "service/errors/common_error_controller.h"
#include "service/status/server_status_checker.h"
#include "service/web/web_constants.h"
#include "shell/main/user_main_scene.h"
#include "shell/start/mobile_scene_changer.h"
#include "shell/tickets/event_texts.h"

namespace selvik {
namespace {

// The signs for month and day, and the second character of the second line, are radicals: U+2F49, U+2F47, U+2F64.
constexpr char AGREEMENT_TEXT[] =
    "{0}年{1}⽉{2}"
    "⽇に当アプリに関する規約が改定されました。\n利⽤規約とプライバシーポリシーに同意の上お楽しみください。";
constexpr float FADE_SECONDS = 0.5f;

}  // namespace

Observable<> AgreeTermsUseCase::Execute(Unit) {
    // The content of the reply is dropped; subscribers learn only that the call succeeded.
    return APICommon::CreateApiObservable(UserServiceApiClient::Agree).AsUnit();
}

Routine AgreementSceneController::Initialize(IParam param) {
    co_await UserBaseSceneController::Initialize(param);
    SetUpUI();
    const auto onError = [](const std::exception_ptr& error) {
        // Without an answer the form stays hidden and the main scene closed, so the popup is given
        // a way out.
        CommonErrorController::ShowCommonErrorPopup(error, GotoRegistrySelectScene);
    };
    WhileLoading(agreementCheckUseCase.Execute({}))
        .Subscribe([this](const api::SelvikCheckAgreementResponse& reply) { CheckResponce(reply); }, onError)
        .AddTo(*this);
}

void AgreementSceneController::OnDestroy() {
    // Clears the flag so that the checker's agreement check does not stay disabled after this
    // scene. There may be no checker to find.
    if (auto* checker = FindComponent<ServerStatusChecker>()) checker->DisableAgreementCheck = false;
}

void AgreementSceneController::SetUpUI() {
    termsOfUseButton->Clicks().Subscribe([] { Device::Current().OpenUrl(WebConstants::TERMS()); }).AddTo(*this);
    privacyPolicyButton->Clicks()
        .Subscribe([] { Device::Current().OpenUrl(WebConstants::PRIVACY_POLICY()); })
        .AddTo(*this);
    // Clearing the toggle again disables the button again, so consent can be sent only while it is
    // on.
    agreementToggle->Values().Subscribe([this](bool isOn) { agreementButton->SetInteractable(isOn); }).AddTo(*this);
    agreementButton->Clicks().Subscribe([this] { DoAgree(); }).AddTo(*this);
    canvasGroup->SetAlpha(0);
    // Zero alpha only hides the group; input is blocked separately until `CheckResponce` lifts
    // both.
    canvasGroup->SetInteractable(false);
}

void AgreementSceneController::CheckResponce(const api::SelvikCheckAgreementResponse& reply) {
    // Only a value of false skips the form.
    if (reply.NeedAgreement == false) return GotoUserMain();
    // Without a date the scene's own text stays.
    if (reply.ChangeTime) {
        const std::tm day = DateTimeExtensions::ToLocalTime(*reply.ChangeTime);
        // `std::tm` counts years from 1900 and months from 0: a `tm_year` of 100 and a `tm_mon` of
        // 0 are shown as 2000 and 1.
        announceText->SetText(fmt::format(AGREEMENT_TEXT, day.tm_year + 1900, day.tm_mon + 1, day.tm_mday));
    }
    canvasGroup->SetInteractable(true);
    Tweens::Alpha(*canvasGroup, 1, FADE_SECONDS);
}

void AgreementSceneController::DoAgree() {
    WhileLoading(agreeTermsUseCase.Execute({}))
        .Subscribe(GotoUserMain, CommonErrorController::StartErrorHandle)
        .AddTo(*this);
}

void AgreementSceneController::GotoUserMain() {
    LoadingDirector::Instance().ShowLoading();
    SelvikSceneManager::Instance().ChangeScene<UserMainSceneController>(
        {}, true, [] { LoadingDirector::Instance().HiddenLoading(); });
}

void AgreementSceneController::GotoRegistrySelectScene() {
    MobileSceneChanger::Instance().GoToRegistrySelectScene(true);
}

}  // namespace selvik
