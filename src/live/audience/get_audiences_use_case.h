#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "service/events/live_event_repository.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// The event's id and, for a talk, its schedule's.
using AudiencesOfEvent = std::pair<int, std::optional<int>>;

class IGetAudiencesUseCase : public IUseCase<AudiencesOfEvent, Observable<std::vector<Audience>>> {};

/// The members of the fan's own live, in the service's order.
class GetAudiencesUseCase final
    : public RepositoryCall<IGetAudiencesUseCase, ILiveEventRepository, &ILiveEventRepository::GetAudiences> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
