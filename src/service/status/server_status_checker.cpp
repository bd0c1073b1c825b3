/*
 * Runs the status and terms checks when the app resumes outside an event. A status reply updates
 * the published status and then goes to the popups; a terms reply shows its popup only if consent
 * is needed.
 */
#include "service/status/server_status_checker.h"

#include "service/status/status_popups.h"

namespace selvik {
namespace {

// After a failed check the last status stays and no popup appears.
void Ignore(const std::exception_ptr&) {}

}  // namespace

void ServerStatusChecker::OnPause(bool isPaused) {
    if (isPaused || EnteredInGame) return;
    CheckStatus();
    if (!DisableAgreementCheck) CheckAgreement();
}

void ServerStatusChecker::CheckStatus() {
    const auto onStatus = [this](const ServerStatusInfo& info) {
        status.Set(info.GetServerStatus());
        ShowServerStatusPopup(info);
    };
    checkServerStatus.Execute({}).Subscribe(onStatus, Ignore).AddTo(*this);
}

void ServerStatusChecker::CheckAgreement() {
    const auto onReply = [this](const api::SelvikCheckAgreementResponse& reply) {
        if (!DisableAgreementCheck && reply.NeedAgreement.value_or(false)) AgreementPopupPresenter::Show();
    };
    agreementCheck.Execute({}).Subscribe(onReply, Ignore).AddTo(*this);
}

}  // namespace selvik
