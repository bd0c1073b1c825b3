/*
 * Declares the calls made from inside an event, behind an interface, and a use case for entering.
 * The use case is bound to `EnterEvent` by a template argument and adds no logic of its own: an
 * event id goes in, and the stream comes out.
 */
#pragma once

#include "platform/streams/observable.h"
#include "service/events/audience.h"
#include "service/wiring/use_case.h"

namespace selvik {

// The rank is not stored; it is the entry's position in the list.
struct GiftRankingUserInfo {
    bool operator==(const GiftRankingUserInfo&) const = default;

    std::string IconUrl;
    std::string UserId;
};

/// How the live stands when the user comes in.
struct LiveStatusOnEnter {
    /// Rank 1 first.
    std::vector<GiftRankingUserInfo> GiftRankingUserInfoList;
    // Also 0 when the reply leaves it out.
    int Heart = 0;
    std::vector<int> GiftCoinPriceList;
};

/// The calls from inside an event.
class ILiveEventRepository {
public:
    // Virtual, so that an implementation can be destroyed through the interface.
    virtual ~ILiveEventRepository() = default;

    virtual Observable<std::vector<Audience>> GetAudiences(int eventId, std::optional<int> eventScheduleId) = 0;
    virtual Observable<LiveStatusOnEnter> EnterEvent(int eventId) = 0;
};

class LiveEventRepository final : public ILiveEventRepository {
public:
    Observable<std::vector<Audience>> GetAudiences(int eventId, std::optional<int> eventScheduleId) override;
    Observable<LiveStatusOnEnter> EnterEvent(int eventId) override;
};

class IEnterEventUseCase : public IUseCase<int, Observable<LiveStatusOnEnter>> {};

class EnterEventUseCase final
    : public RepositoryCall<IEnterEventUseCase, ILiveEventRepository, &ILiveEventRepository::EnterEvent> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
