#pragma once

#include "api/models/event.h"
#include "api/models/ticket.h"
#include "service/events/live_event.h"

// A single form throws `std::invalid_argument` for a model that it cannot map. A list form leaves such items out, so
// that one event of a kind that this version does not know hides no others.
namespace selvik {

struct EventMapper {
    enum class MapOptions { None, EventScheduleIdFromFirstScheduleId };

    static std::shared_ptr<LiveEvent> Map(const api::SelvikEvent& event, MapOptions options = MapOptions::None);
    static std::shared_ptr<LiveEvent> Map(const api::SelvikTicket& ticket);
    static std::vector<std::shared_ptr<LiveEvent>> Map(const api::List<api::SelvikEvent>& events);
    static std::vector<std::shared_ptr<LiveEvent>> Map(const api::List<api::SelvikTicket>& tickets);
};

struct EventScheduleMapper {
    static std::shared_ptr<LiveSchedule> Map(const api::EventSchedule& slot, api::Instant salesStart,
                                             api::Instant salesEnd);
    static std::vector<std::shared_ptr<LiveSchedule>> Map(const api::List<api::EventSchedule>& slots,
                                                          api::Instant salesStart, api::Instant salesEnd);
};

}  // namespace selvik
