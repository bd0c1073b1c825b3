#pragma once

#include "platform/streams/observable.h"
#include "service/events/event_status.h"
#include "service/wiring/use_case.h"

namespace selvik {

struct EventPage {
    std::vector<std::shared_ptr<LiveEvent>> events;
    /// Asks for the next page; empty after the last.
    std::string pageToken;
};

/// The calls about events from outside one. The first page has the empty token.
class IEventRepository {
public:
    virtual ~IEventRepository() = default;

    virtual Observable<EventPage> GetEvents(bool isOwing, std::string pageToken) = 0;
    virtual Observable<EventPage> GetTickets(std::string pageToken) = 0;
    virtual Observable<std::shared_ptr<LiveEvent>> GetEvent(int eventId) = 0;
    virtual Observable<std::shared_ptr<EventStatus>> GetEventStatus(int eventId, int eventScheduleId) = 0;
    /// Applies for a ticket. The new balance is saved before the updated event is delivered.
    virtual Observable<std::shared_ptr<LiveEvent>> EntryEvent(int eventId, std::optional<int> scheduleId) = 0;
};

}  // namespace selvik
