#pragma once

#include "platform/streams/observable.h"
#include "service/wiring/use_case.h"

namespace selvik {

class IPointBalanceRepository {
public:
    virtual ~IPointBalanceRepository() = default;

    /// Asks the service, and saves the answer in `PointBalanceCache` before it emits.
    virtual Observable<> ReloadPointBalance() = 0;
};

class PointBalanceRepository final : public IPointBalanceRepository {
public:
    Observable<> ReloadPointBalance() override;
};

class IReloadPointBalanceUseCase : public IUseCase<Unit, Observable<>> {};

class ReloadPointBalanceUseCase final : public RepositoryCall<IReloadPointBalanceUseCase, IPointBalanceRepository,
                                                              &IPointBalanceRepository::ReloadPointBalance> {
    using RepositoryCall::RepositoryCall;
};

/// For a screen that makes do with the last known balance when this fails.
Subscription ReloadPointBalanceQuietly();

}  // namespace selvik
