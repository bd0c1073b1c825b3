#pragma once

#include "core/singletons/singleton_component.h"
#include "platform/streams/observable_value.h"
#include "service/status/system_repository.h"

namespace selvik {

/// Asks again for the service's status and for revised terms whenever the app comes back from the background.
/// A check that fails is passed over.
class ServerStatusChecker final : public SingletonComponent<ServerStatusChecker> {
public:
    void Initialize() { status.Set(ServerStatus::Normal); }

    /// What the last of these checks found.
    ReadOnlyValue<ServerStatus> ServerStatusProperty() const { return status; }

    /// Nothing is checked while the user is inside an event.
    bool EnteredInGame = false;
    /// No terms check is started, and the reply to one under way is ignored.
    bool DisableAgreementCheck = false;

private:
    void OnPause(bool isPaused) override;
    void CheckStatus();
    void CheckAgreement();

    ObservableValue<ServerStatus> status{ServerStatus::Normal};
    CheckServerStatusUseCase checkServerStatus{std::make_shared<SystemRepository>()};
    AgreementCheckUseCase agreementCheck;
};

}  // namespace selvik
