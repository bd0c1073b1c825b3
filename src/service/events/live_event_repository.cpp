/*
 * Fetches an event's audience and the state of a live on entry, and maps each reply to the app's
 * own types. Both methods return cold streams, so each subscription makes its own call.
 */
#include "service/events/live_event_repository.h"

#include "service/clients/event_service_api_client.h"
#include "service/internal/lists.h"

namespace selvik {
namespace {

LiveStatusOnEnter ToLiveStatus(const api::SelvikEnterEventResponse& reply) {
    const auto icons = reply.IconUrls.value_or(std::vector<std::string>());
    const auto users = reply.Uuids.value_or(std::vector<std::string>());
    // The two lists are paired by index below, so too few users would mean reading past the end.
    // Surplus users are ignored: 3 icons and 5 users give 3 entries.
    if (users.size() < icons.size()) throw std::invalid_argument("The gift ranking has more icons than users.");

    // An absent heart count becomes 0, while null prices are left out.
    LiveStatusOnEnter status{.Heart = reply.Heart.value_or(0), .GiftCoinPriceList = PresentNumbers(reply.GiftPrices)};
    for (std::size_t rank = 0; rank < icons.size(); ++rank)
        status.GiftRankingUserInfoList.push_back({icons[rank], users[rank]});
    return status;
}

}  // namespace

Observable<std::vector<Audience>> LiveEventRepository::GetAudiences(int eventId, std::optional<int> eventScheduleId) {
    return APICommon::CreateApiObservable(EventServiceApiClient::GetListAudiences, eventId, eventScheduleId)
        .Map([](const api::SelvikListAudiencesResponse& reply) { return AudienceMapper::Map(reply.Audiences); });
}

Observable<LiveStatusOnEnter> LiveEventRepository::EnterEvent(int eventId) {
    return APICommon::CreateApiObservable(EventServiceApiClient::EnterEvent, eventId).Map(ToLiveStatus);
}

}  // namespace selvik
