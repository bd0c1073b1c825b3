/*
 * Maps the service's events, tickets and schedule slots to the app's live models. `CommonFacts`
 * fills what events and tickets share, and the `Map` overloads add the rest. `Required` and
 * `Convert` report bad data as `std::invalid_argument`, the one type that `MapLeavingOutFailures`
 * catches, so any new check on an item has to throw that type too.
 */
#include "service/events/event_mapper.h"

#include <fmt/format.h>

namespace selvik {
namespace {

// Stands in for the end of a slot that has none.
constexpr DateTime EARLIEST_TIME = std::chrono::sys_days(std::chrono::year(1) / 1 / 1);

// Returns a reference into the model, so the model must outlive its use.
template <class T>
const T& Required(const std::optional<T>& member, const char* name) {
    if (!member) throw std::invalid_argument(fmt::format("The reply has no \"{}\".", name));
    return *member;
}

/// The same number in an enumeration that runs from 1 to `last`.
template <class Enum, class Wire>
Enum Convert(Wire value, Enum last, const char* error) {
    const int number = static_cast<int>(value);
    // The range check comes before the cast, so an unknown number cannot become an enumerator.
    // With a last value of 3, both 0 and 4 throw. A value added at the end of an enumeration needs
    // `last` changed at the call.
    if (number < 1 || number > static_cast<int>(last)) throw std::invalid_argument(error);
    return static_cast<Enum>(number);
}

// An absent list gives an empty result. The rest keep their order, and an exception of another
// type ends the whole mapping.
template <class Item, class Map>
auto MapLeavingOutFailures(const api::List<Item>& items, Map map) {
    std::vector<std::invoke_result_t<Map, const Item&>> mapped;
    if (!items) return mapped;
    for (const Item& item : *items) {
        try {
            mapped.push_back(map(item));
        } catch (const std::invalid_argument&) {
            continue;
        }
    }
    return mapped;
}

/// What an event and a ticket have in common.
template <class Model>
EventFacts CommonFacts(const Model& model) {
    // An unknown type or status, or a missing price, rejects the whole item. Missing texts and
    // flags fall back to empty and false, and the times are passed on as they came.
    return {.EventType = Convert(model.Type, EventType::TALK, "不明なEventTypeです"),
            .EntryStatus = Convert(model.EntryStatus, EventEntryStatus::LOSE, "不明なEntryStatusです"),
            .Title = model.Title.value_or(""),
            .Description = model.Description.value_or(""),
            .CoverImageUrl = model.CoverImageUrl.value_or(""),
            .Price = Required(model.Price, "price"),
            .HaveSendoff = model.HaveSendoff.value_or(false),
            .HaveLottery = model.HaveLottery.value_or(false),
            .SalesStartTime = model.SalesStartTime,
            .SalesEndTime = model.SalesEndTime,
            .OpenTime = model.OpenTime,
            .StartTime = model.StartTime,
            .endTime = model.EndTime,
            .AssetCode = model.AssetCode.value_or(""),
            .ContentCode = model.ContentCode};
}

}  // namespace

// A missing schedule list throws, while an empty one is accepted and leaves the end time and the
// schedule id at their defaults.
std::shared_ptr<LiveEvent> EventMapper::Map(const api::SelvikEvent& event, MapOptions options) {
    auto facts = CommonFacts(event);
    facts.Id = Required(event.Id, "id");
    facts.Accepting = event.Accepting.value_or(false);
    facts.LotteryTime = event.LotteryTime;
    facts.SendoffStartTime = event.SendoffStartTime;
    facts.TicketPurchaseNote = event.PurcahseNote.value_or("");
    if (const auto& slots = Required(event.Schedules, "schedules"); !slots.empty()) {
        // Goes by position and compares no times. This reads the slots as they came, so one that
        // the mapping below leaves out still counts.
        facts.ScheduledEndTime = slots.back().ScheduledEndTime;
        if (options == MapOptions::EventScheduleIdFromFirstScheduleId) facts.eventScheduleId = slots.front().Id;
    }
    // A slot that cannot be mapped is dropped here without rejecting the event.
    facts.Schedules = EventScheduleMapper::Map(event.Schedules, event.SalesStartTime, event.SalesEndTime);
    return std::make_shared<LiveEvent>(std::move(facts));
}

// A ticket belongs to one slot, so its end time and schedule id come straight from the ticket and
// `Schedules` is not filled. The id is that of the event.
std::shared_ptr<LiveEvent> EventMapper::Map(const api::SelvikTicket& ticket) {
    auto facts = CommonFacts(ticket);
    facts.Id = Required(ticket.EventId, "event_id");
    facts.ScheduledEndTime = ticket.ScheduledEndTime;
    facts.eventScheduleId = ticket.EventScheduleId.value_or(0);
    return std::make_shared<LiveEvent>(std::move(facts));
}

std::vector<std::shared_ptr<LiveEvent>> EventMapper::Map(const api::List<api::SelvikEvent>& events) {
    // Uses the default options, so events from a list do not take a schedule id from their first
    // slot.
    return MapLeavingOutFailures(events, [](const auto& event) { return Map(event); });
}

std::vector<std::shared_ptr<LiveEvent>> EventMapper::Map(const api::List<api::SelvikTicket>& tickets) {
    return MapLeavingOutFailures(tickets, [](const auto& ticket) { return Map(ticket); });
}

std::shared_ptr<LiveSchedule> EventScheduleMapper::Map(const api::EventSchedule& slot, api::Instant salesStart,
                                                       api::Instant salesEnd) {
    // Without a known sales status the slot throws, which in the list form removes just that slot.
    const auto status =
        Convert(Required(slot.SalesStatus, "sales_status"), SalesStatus::PURCHASED, "不明なSalesStatusです");
    // A missing start throws, but a missing end does not.
    return std::make_shared<LiveSchedule>(slot.Id.value_or(0),
                                          Required(slot.ScheduledStartTime, "scheduled_start_time"),
                                          slot.ScheduledEndTime.value_or(EARLIEST_TIME), status, salesStart, salesEnd);
}

std::vector<std::shared_ptr<LiveSchedule>> EventScheduleMapper::Map(const api::List<api::EventSchedule>& slots,
                                                                    api::Instant salesStart, api::Instant salesEnd) {
    // The sales period belongs to the event, so its slots share the same one.
    return MapLeavingOutFailures(slots, [&](const auto& slot) { return Map(slot, salesStart, salesEnd); });
}

}  // namespace selvik
