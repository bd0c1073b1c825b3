/*
 * Declares the checks for the service's status and for revised terms. The status check goes
 * through a repository, which its use case merely forwards to, while the terms check calls the API
 * client itself.
 */
#pragma once

#include "api/models/account.h"
#include "platform/streams/observable.h"
#include "service/status/server_status.h"
#include "service/wiring/use_case.h"

namespace selvik {

class ISystemRepository {
public:
    virtual ~ISystemRepository() = default;

    /// Any thread may subscribe. A failed fetch is a `SelvikException`.
    virtual Observable<ServerStatusInfo> GetServerStatus() = 0;
};

class SystemRepository final : public ISystemRepository {
public:
    Observable<ServerStatusInfo> GetServerStatus() override;
};

class ICheckServerStatusUseCase : public IUseCase<Unit, Observable<ServerStatusInfo>> {};

// Needs a repository at construction, as `ServerStatusChecker` gives it.
class CheckServerStatusUseCase final
    : public RepositoryCall<ICheckServerStatusUseCase, ISystemRepository, &ISystemRepository::GetServerStatus> {
    using RepositoryCall::RepositoryCall;
};

// The API reply is passed on unmapped, so callers must deal with an absent `NeedAgreement`;
// `ServerStatusChecker` takes it as false.
class IAgreementCheckUseCase : public IUseCase<Unit, Observable<api::SelvikCheckAgreementResponse>> {};

/// Asks whether revised terms need the user's consent.
class AgreementCheckUseCase final : public IAgreementCheckUseCase {
public:
    Observable<api::SelvikCheckAgreementResponse> Execute(Unit) override;
};

}  // namespace selvik
