#pragma once

#include <cstdint>
#include <utility>

#include "core/master/event_records.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// The welcome lives of the master, told apart by whether the user has watched them.
class IWelcomeLiveRepository {
public:
    /// Not yet watched, then watched; each in the order of the master.
    using WelcomeLives = std::pair<RecordList<WelcomeLiveOutgame>, RecordList<WelcomeLiveOutgame>>;

    virtual ~IWelcomeLiveRepository() = default;

    /// Two empty lists while the master has not been loaded.
    virtual WelcomeLives GetWelcomeLives() = 0;
    /// Watching one again changes nothing.
    virtual void SaveShownWelcomeLive(std::int32_t liveId) = 0;
};

/// Over the master's records and `WelcomeLiveCache`. Main thread only.
class WelcomeLiveRepository final : public IWelcomeLiveRepository {
public:
    WelcomeLives GetWelcomeLives() override;
    void SaveShownWelcomeLive(std::int32_t liveId) override;
};

class IGetWelcomeLiveUseCase : public IUseCase<Unit, IWelcomeLiveRepository::WelcomeLives> {};

/// For the ticket page's list of own tickets.
class GetWelcomeLiveUseCase final
    : public RepositoryCall<IGetWelcomeLiveUseCase, IWelcomeLiveRepository, &IWelcomeLiveRepository::GetWelcomeLives> {
    using RepositoryCall::RepositoryCall;
};

class ISaveShownWelcomeLiveUseCase : public IUseCase<std::int32_t, void> {};

/// Marks a welcome live as watched once its content is there and the user goes in.
class SaveShownWelcomeLiveUseCase final : public RepositoryCall<ISaveShownWelcomeLiveUseCase, IWelcomeLiveRepository,
                                                                &IWelcomeLiveRepository::SaveShownWelcomeLive> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
