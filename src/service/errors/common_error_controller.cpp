/*
 * Turns an error into a popup. `StartErrorHandle` decides what closing it does, and
 * `ShowCommonErrorPopup` decides which popup appears and takes its text from `BodyFor`.
 */
#include "service/errors/common_error_controller.h"

#include "core/app/application_util.h"
#include "core/popups/popup_director.h"
#include "platform/streams/errors.h"
#include "service/errors/selvik_exception.h"
#include "service/shell/shell_interfaces.h"
#include "service/status/server_status.h"
#include "service/status/status_popups.h"

namespace selvik {
namespace {

// An error of another type gets the general text. A `SelvikException` without a message for the
// user gets the connection text, even one raised by the app itself, such as "The reply has no
// balance."
std::string BodyFor(const std::exception_ptr& error) {
    const auto* failure = ErrorAs<SelvikException>(error);
    if (!failure) return "エラーが発生しました。";
    if (!failure->HasMessageForUser()) return "通信エラーが発生しました\n通信状況をご確認ください";
    return failure->GetFormattedErrorMessage();
}

void GoToRegistrySelect() {
    // They outlive the scene, and an offer cannot even be declined without a login.
    CloseAllPopups();
    // An event is made of several scenes, and all of them must go.
    if (const auto changer = LiveSceneChanger::Instance())
        changer->GoToRegistrySelectScene(ApplicationUtil::IsInGame());
}

}  // namespace

void CommonErrorController::StartErrorHandle(const std::exception_ptr& error) {
    const auto* failure = ErrorAs<SelvikException>(error);
    // A 401 without a message for the user does not count, so closing its popup changes no scene.
    const bool isSignedOut =
        failure && failure->HasMessageForUser() && failure->SelvikApiStatus == SelvikApiStatus::AuthError;
    ShowCommonErrorPopup(error, isSignedOut ? GoToRegistrySelect : nullptr);
}

void CommonErrorController::ShowCommonErrorPopup(const std::exception_ptr& error, std::function<void()> action) {
    // Must come before `BodyFor`, which has no text for a service status. `action` is dropped on
    // this path.
    if (const auto* refusal = ErrorAs<ServerStatusException>(error))
        return ShowServerStatusPopup(refusal->ServerStatusInfo);
    PopupDirector::Instance().CreatePopup({.Body = BodyFor(error), .ButtonLabel1 = "OK", .Action1 = std::move(action)});
}

}  // namespace selvik
