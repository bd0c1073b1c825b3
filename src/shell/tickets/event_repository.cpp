/*
 * Turns replies of the event service into the app's own event types. Each method wraps a client
 * call in an observable and maps its reply, so a missing required part surfaces as an error in the
 * stream. Entering an event also refreshes the cached point balance.
 */
#include "shell/tickets/event_repository.h"

#include "service/clients/event_service_api_client.h"
#include "service/coins/point_balance.h"
#include "service/errors/selvik_exception.h"
#include "service/events/event_mapper.h"
#include "service/events/event_status_mapper.h"

namespace selvik {

using APICommon::CreateApiObservable;

Observable<EventPage> EventRepository::GetEvents(bool isOwing, std::string pageToken) {
    return CreateApiObservable(EventServiceApiClient::GetEvents, isOwing, pageToken).Map([](const auto& reply) {
        // A reply without its list is no word that there is nothing on sale.
        if (!reply.Events) throw SelvikException("The reply has no events.");
        // A missing token becomes an empty string, so callers get a page in either case.
        return EventPage{EventMapper::Map(reply.Events), reply.NextPageToken.value_or("")};
    });
}

Observable<EventPage> EventRepository::GetTickets(std::string pageToken) {
    return CreateApiObservable(EventServiceApiClient::GetTickets, pageToken).Map([](const auto& reply) {
        if (!reply.Tickets) throw SelvikException("The reply has no tickets.");
        return EventPage{EventMapper::Map(reply.Tickets), reply.NextPageToken.value_or("")};
    });
}

Observable<std::shared_ptr<LiveEvent>> EventRepository::GetEvent(int eventId) {
    return CreateApiObservable(EventServiceApiClient::GetEvent, eventId).Map([](const auto& reply) {
        // value() throws when the reply carries no event, so subscribers never receive a null made
        // from a missing one.
        return EventMapper::Map(reply.Event.value());
    });
}

Observable<std::shared_ptr<EventStatus>> EventRepository::GetEventStatus(int eventId, int eventScheduleId) {
    return CreateApiObservable(EventServiceApiClient::GetEventStatus, eventId, eventScheduleId)
        .Map(EventStatusMapper::Map);
}

Observable<std::shared_ptr<LiveEvent>> EventRepository::EntryEvent(int eventId, std::optional<int> scheduleId) {
    return CreateApiObservable(EventServiceApiClient::EntryEvent, eventId, scheduleId).Map([](const auto& reply) {
        // The balance is optional and is saved before the event is read, so the cache is updated
        // even if the mapping below then throws.
        if (reply.PointBalance)
            PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map(*reply.PointBalance));
        return EventMapper::Map(reply.Event.value());
    });
}

// Having exactly the price is enough: 300 coins cover a price of 300, while 299 do not.
bool HasEnoughCoinUseCase::Execute(int price) { return UsableCoins() >= price; }

}  // namespace selvik
