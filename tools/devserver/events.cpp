/*
 * Serves the event operations: listing events and tickets, applying for a slot, redeeming serial
 * codes, and the controls that change the data for a test. An application for an ordinary event
 * takes a seat and is charged at once. One for a lottery only holds the coins, and the upkeep
 * registered in AddEvents draws it when its time has come. Entries are written through AddEntry,
 * and replies to signed-in callers are built by WireEvent from the event, its slots and the
 * caller's own entry.
 */
#include "devserver/events.h"

#include "devserver/groups.h"
#include "devserver/ledger.h"
#include "devserver/sample.h"

namespace selvik::devserver {
namespace {

// Both ends are inclusive. JSON orders null before any number, so a missing start counts as begun
// and a missing end as over.
bool IsOnSale(const Call& call, const Json& event) {
    const Json now = call.service.Now();
    return event["sales_start_time"] <= now && now <= event["sales_end_time"];
}

// An entry of any status sets is_entered, so an applicant who still waits for the draw counts as
// entered. The order by id matters to the callers that take the first slot.
std::vector<Json> Slots(const Call& call, const Json& event) {
    return call.database.Rows(
        "SELECT *, EXISTS (SELECT 1 FROM entries WHERE slot_id = slots.id AND user_id = ?) AS is_entered "
        "FROM slots WHERE event_id = ? ORDER BY id",
        {call.user["id"], event["id"]});
}

std::string SalesStatus(const Call& call, const Json& event, const Json& slot) {
    // Asked first, so that a holder still sees PURCHASED after the sale has closed or the seats
    // have run out. The value is a number, and JSON does not hold true equal to 1.
    if (slot["is_entered"] == 1) return "PURCHASED";
    if (!IsOnSale(call, event)) return "UNAVAILABLE";
    return slot["seats_left"] > 0 ? "AVAILABLE" : "SOLD_OUT";
}

/// The client takes any end time for the end having come.
Json WithoutFutureEnd(const Call& call, Json event) {
    // The event is a copy, so the caller's row keeps its real end time. A null end is not greater
    // than now and stays null.
    if (event["end_time"] > call.service.Now()) event["end_time"] = nullptr;
    return event;
}

Json EventReply(const Call& call, const Json& event) { return {{"event", WireEvent(call, event)}}; }

Json ListEvents(Call& call) {
    // Unset, it lists what is on sale.
    const bool isOwning = call.OneOfOrUnset("list_events_type", {"FOR_SALE", "OWNING"}) == "OWNING";
    // The list for sale goes by the end time alone; whether a slot can be bought now shows in its
    // sales_status. The owned list keeps ended events too.
    const auto events =
        isOwning ? call.database.Rows(
                       "SELECT *, id AS cursor FROM events WHERE id IN "
                       "(SELECT event_id FROM tickets WHERE user_id = ?) ORDER BY id",
                       {call.user["id"]})
                 : call.database.Rows(
                       "SELECT *, id AS cursor FROM events WHERE end_time IS NULL OR end_time > ? ORDER BY id",
                       {call.service.Now()});
    return call.Page("events", events, [&](const Json& event) { return WireEvent(call, event); });
}

Json ListTickets(Call& call) {
    // Each row is an event with one of the user's slots. The slot id is the cursor, because two
    // slots of one event give two rows with the same event id. Lost entries are left out.
    const auto tickets = call.database.Rows(
        "SELECT events.*, slot_id, slot_id AS cursor FROM entries JOIN slots ON slots.id = slot_id "
        "JOIN events ON events.id = event_id WHERE user_id = ? AND status IN ('WIN', 'APPLIED') ORDER BY cursor",
        {call.user["id"]});
    return call.Page("tickets", tickets, [&](const Json& row) {
        Json ticket = WireEventOfSlot(call, row, row["slot_id"]);
        ticket["event_id"] = row["id"];
        ticket["event_schedule_id"] = row["slot_id"];
        // WireEventOfSlot has left the ticket's own slot alone in the array, so index 0 is that
        // slot. It must be read before "schedules" is erased below.
        ticket["scheduled_end_time"] = ticket["schedules"][0]["scheduled_end_time"];
        for (const char* eventOnly : {"id", "schedules", "accepting", "lottery_time", "sendoff_start_time",
                                      "entry_status_update_time", "purcahse_note"})
            ticket.erase(eventOnly);
        return ticket;
    });
}

// A price of 0 books nothing. The entry's id is the key of the booking, as it is for a hold.
void ChargeTicket(Service& service, const Json& userId, const Json& entryId, const Json& title, std::int64_t price) {
    if (price > 0) Book(service, userId, {"ticket", Dump(entryId), title, -price});
}

Json Apply(Call& call) {
    RequireStore(call);
    const Json event = RequireEvent(call);
    const auto slots = Slots(call, event);
    // Only this event's slots are searched, so the id of another event's slot ends in the refusal
    // below. An event that is not a TALK may come without an id and then gets its first slot; with
    // no slots at all, begin() is already end().
    const auto slot = event["type"] == "TALK" || call.Has("event_schedule_id")
                          ? std::ranges::find(slots, Json(call.Integer("event_schedule_id")),
                                              [](const Json& row) { return row["id"]; })
                          : slots.begin();
    if (slot == slots.end()) throw Refusal::NotFound("time slot");

    const std::string status = SalesStatus(call, event, *slot);
    if (status == "PURCHASED") throw Refusal(409, "already applied", "このチケットはすでにお申し込み済みです。");
    if (status == "UNAVAILABLE") throw Refusal(400, "not on sale", "お申し込みの受付期間外です。");
    if (status == "SOLD_OUT") throw Refusal(400, "sold out", "このチケットは完売しました。");
    // The refusals all come before the first write, so the entry is added once the slot and the
    // coins have been checked.
    RequireCoins(call.database, call.user["id"], event["price"]);

    if (event["have_lottery"]) {
        // Applying takes no seat; the draw does. At a price of 300 the entry holds 300 and the
        // ledger gets a "hold" of -300. The draw deletes that row, and a winner gets a "ticket" of
        // -300 in its place.
        const auto entry = AddEntry(call.service, call.user["id"], (*slot)["id"], "APPLIED");
        call.database.Run("UPDATE entries SET held_coins = ? WHERE id = ?", {event["price"], entry});
        // So that the fan's history says where the held coins went.
        if (event["price"] > 0)
            Book(call.service, call.user["id"],
                 {"hold", Dump(entry),
                  fmt::format("{}（抽選のお申し込み・お預かり）", event["title"].get<std::string>()),
                  -event["price"].get<std::int64_t>()});
    } else {
        // The default status is WIN, so the ticket is valid at once. SalesStatus has already found
        // a seat left, which the update below takes.
        const auto entry = AddEntry(call.service, call.user["id"], (*slot)["id"]);
        ChargeTicket(call.service, call.user["id"], entry, event["title"], event["price"]);
        call.database.Run("UPDATE slots SET seats_left = seats_left - 1 WHERE id = ?", {(*slot)["id"]});
    }
    return {{"event", WireEvent(call, event)}, {"point_balance", Balance(call.database, call.user["id"])}};
}

// Seats go to the earliest applicants, so that a test decides the draw by setting the number of seats.
void DrawDueLotteries(Service& service) {
    Database& database = service.database;
    // Rows has read the whole result before the loop starts, so the updates inside do not disturb
    // the query. An event with a null lottery_time does not match and is not drawn.
    for (const Json& entry : database.Rows("SELECT entries.*, title FROM entries JOIN slots ON slots.id = slot_id JOIN "
                                           "events ON events.id = event_id "
                                           "WHERE status = 'APPLIED' AND lottery_time <= ? ORDER BY entries.id",
                                           {service.Now()})) {
        // The update returns a row only if it took a seat, and Number turns no row into 0. With 2
        // seats and 3 applicants the results are 1, 1 and 0: two win, one loses, and seats_left
        // stops at 0.
        const bool wins =
            database.Number("UPDATE slots SET seats_left = seats_left - 1 WHERE id = ? AND seats_left > 0 RETURNING 1",
                            {entry["slot_id"]}) != 0;
        // Leaving APPLIED keeps the entry out of the next draw. The row in memory still has the
        // old held_coins, which is the amount charged to a winner below.
        database.Run("UPDATE entries SET status = ?, held_coins = 0, update_time = ? WHERE id = ?",
                     {wins ? "WIN" : "LOSE", service.Now(), entry["id"]});
        // The held coins are paid for the ticket, or given back.
        database.Run("DELETE FROM ledger WHERE kind = 'hold' AND key = ?", {Dump(entry["id"])});
        if (wins) ChargeTicket(service, entry["user_id"], entry["id"], entry["title"], entry["held_coins"]);
    }
}

Json EventOfSerialCode(const Call& call) {
    // A used code finds no row, so it is refused just like an unknown one.
    Json event = call.database.Row(
        "SELECT events.* FROM events JOIN serial_codes ON event_id = id WHERE code = ? AND NOT is_used",
        {call.Text("serial_code")});
    if (event.is_null()) throw Refusal(404, "no such serial code", "このシリアルコードはご利用いただけません。");
    return event;
}

Json RedeemSerialCode(Call& call) {
    const Json event = EventOfSerialCode(call);
    const Json slot = Slots(call, event).at(0);
    // Refused before the code is marked as used, so someone who already has the ticket does not
    // spend the code.
    if (slot["is_entered"] == 1) throw Refusal(409, "already applied", "このチケットはすでにお持ちです。");
    // Redeeming charges no coins and leaves seats_left as it is.
    AddEntry(call.service, call.user["id"], slot["id"]);
    call.database.Run("UPDATE serial_codes SET is_used = 1 WHERE code = ?", {call.Text("serial_code")});
    return EventReply(call, event);
}

// Anyone may call this, so it does not use WireEvent, which looks up the entry of a signed-in
// user.
Json GetPublicEvent(Call& call) {
    return call.service.Wire(
        WithoutFutureEnd(call, RequireEvent(call)),
        {"id", "title", "cover_image_url", "type", "have_lottery", "description", "sales_start_time", "sales_end_time",
         "open_time", "start_time", "lottery_time", "end_time", "price"});
}

Json ListPublicEvents(Call& call) {
    return call.Page(
        "events", call.database.Rows("SELECT *, id AS cursor FROM events ORDER BY id"),
        [&](const Json& event) { return call.service.Wire(event, {"id", "title", "cover_image_url", "start_time"}); });
}

/// Writes the body's "changes" into a row. A time is given in seconds from now.
Json Change(const Call& call, const char* table, const Json& row) {
    // The row must come from a SELECT * on the same table, since its keys serve as the list of
    // real columns. The table's name is put into the statement as it is, so it must be a literal,
    // as in AddControls.
    if (row.is_null()) throw Refusal::NotFound(fmt::format("row in {}", table));
    const Call changes = call.Inside("changes");
    for (const auto& [column, value] : changes.body.items()) {
        // Only the name of a real column reaches the statement.
        if (!row.contains(column)) throw Refusal::NotFound("column: " + column);
        // A null clears the time instead of being counted from now. For example, {"start_time":
        // 60} sets the start to one minute from now, and -60 to one minute ago.
        const bool isTime = column.ends_with("_time") && !value.is_null();
        call.database.Run(fmt::format("UPDATE {} SET {} = ? WHERE id = ?", table, column),
                          {isTime ? Json(call.service.Now() + changes.Integer(column.c_str())) : value, row["id"]});
    }
    return {};
}

Json AddCopies(Call& call) {
    // Copies are numbered from 1, and a count of 0 or less adds nothing.
    for (std::int64_t copy = 1; copy <= call.Integer("count"); ++copy) {
        // Asked anew for each copy, because the one before has raised the highest id.
        const int id = static_cast<int>(call.database.Number("SELECT max(id) FROM events")) + 1;
        // Columns not named here, such as have_lottery and end_time, get their defaults from the
        // table rather than the sample's values.
        call.database.Run(
            "INSERT INTO events (id, title, description, cover_image_url, type, price, asset_code, content_code, "
            "sales_start_time, sales_end_time, open_time, start_time) SELECT ?, ?, description, cover_image_url, type, "
            "price, asset_code, content_code, sales_start_time, sales_end_time, open_time, start_time "
            "FROM events WHERE id = ?",
            {id, fmt::format("ウィークリーライブ vol.{}", copy), sample::WITH_NOTE});
        // Without a slot the copy could not be applied for. The single one starts with the event,
        // lasts an HOUR and has 100 seats.
        call.database.Run(
            "INSERT INTO slots (id, event_id, scheduled_start_time, scheduled_end_time, seats_left) "
            "SELECT ?, id, start_time, start_time + ?, 100 FROM events WHERE id = ?",
            {sample::SlotId(id), HOUR, id});
        if (call.body.value("owned", false)) AddEntry(call.service, call.user["id"], sample::SlotId(id));
    }
    return {};
}

void AddControls(Service& service) {
    service.AddControl("add_events", AddCopies);
    service.AddControl("give_ticket", [](Call& call) {
        AddEntry(call.service, call.user["id"], call.Integer("slot_id"));
        return Json();
    });
    service.AddControl("change_event", [](Call& call) { return Change(call, "events", RequireEvent(call)); });
    service.AddControl("change_slot", [](Call& call) {
        return Change(call, "slots", call.database.Row("SELECT * FROM slots WHERE id = ?", {call.Integer("slot_id")}));
    });
    // Finds the caller's own entry for the slot. Without one the row is null, which Change
    // refuses.
    service.AddControl("change_entry", [](Call& call) {
        return Change(call, "entries",
                      call.database.Row("SELECT * FROM entries WHERE user_id = ? AND slot_id = ?",
                                        {call.user["id"], call.Integer("slot_id")}));
    });
}

}  // namespace

Json RequireEvent(const Call& call) {
    Json event = call.database.Row("SELECT * FROM events WHERE id = ?", {call.Integer("event_id")});
    if (event.is_null()) throw Refusal(404, "no such event", "イベントが見つかりませんでした。");
    return event;
}

Json WireEvent(const Call& call, const Json& event) {
    Json wire = call.service.Wire(WithoutFutureEnd(call, event),
                                  {"id", "title", "cover_image_url", "price", "type", "have_lottery", "description",
                                   "asset_code", "content_code", "sales_start_time", "sales_end_time", "open_time",
                                   "start_time", "end_time", "sendoff_start_time", "have_sendoff", "lottery_time"});
    wire["place"] = "KELVANDORA_GEKIJO";
    // ListTickets erases this key by the same spelling, so the two must stay alike.
    wire["purcahse_note"] = event["purchase_note"];
    wire["entry_status"] = "NONE";
    // The aliases are the names of the reply's fields, so that the update below replaces "NONE"
    // with the real status.
    const Json entry = call.database.Row(
        "SELECT status AS entry_status, update_time AS entry_status_update_time FROM entries "
        "JOIN slots ON slots.id = slot_id WHERE user_id = ? AND event_id = ?",
        {call.user["id"], event["id"]});
    if (!entry.is_null()) wire.update(call.service.Wire(entry, {"entry_status", "entry_status_update_time"}));

    // With no slots isEveryEnded stays true, but lastEnd stays null, so no end time is made up for
    // the event.
    bool hasSeats = false, isEveryEnded = true;
    Json lastEnd;
    wire["schedules"] = Json::array();
    for (const Json& slot : Slots(call, event)) {
        Json schedule = call.service.Wire(slot, {"id", "scheduled_start_time", "scheduled_end_time"});
        schedule["sales_status"] = SalesStatus(call, event, slot);
        // A slot ends at its scheduled end, as the service marks it, unless the whole event has ended before.
        const bool isEnded = !slot["scheduled_end_time"].is_null() && slot["scheduled_end_time"] <= call.service.Now();
        if (wire.contains("end_time"))
            schedule["end_time"] = wire["end_time"];
        else if (isEnded)
            schedule["end_time"] = schedule["scheduled_end_time"];
        isEveryEnded = isEveryEnded && isEnded;
        // This ends as the slot with the highest id, not the latest end. With slots ending at 1000
        // and 2000, at 1500 the first has an end_time and the event has none; from 2000 on the
        // event takes the second slot's end.
        lastEnd = schedule["scheduled_end_time"];
        wire["schedules"].push_back(schedule);
        hasSeats = hasSeats || slot["seats_left"] > 0;
    }
    if (!wire.contains("end_time") && isEveryEnded && !lastEnd.is_null()) wire["end_time"] = lastEnd;
    // Tells whether the event takes applications at all, whatever the caller's own entry says.
    wire["accepting"] = hasSeats && IsOnSale(call, event);
    return wire;
}

Json WireEventOfSlot(const Call& call, Json event, const Json& slotId) {
    // How much later this slot starts than the event's earliest one. With slots at 1000 and 4600
    // the second has a delay of 3600, so an event that opens at 400 and starts at 1000 reads as
    // 4000 and 4600 to its holder. A null start gives a delay of 0.
    const std::int64_t delay = call.database.Number(
        "SELECT scheduled_start_time - (SELECT min(scheduled_start_time) FROM slots WHERE event_id = ?) FROM slots "
        "WHERE id = ?",
        {event["id"], slotId});
    for (const char* time : {"open_time", "start_time"})
        if (!event[time].is_null()) event[time] = event[time].get<std::int64_t>() + delay;
    // The times are shifted before this call, while they are still the row's plain integers.
    Json wire = WireEvent(call, event);
    std::erase_if(wire["schedules"].get_ref<Json::array_t&>(), [&](const Json& slot) { return slot["id"] != slotId; });
    // A ticket is for its slot alone, which ends before the event when later slots follow.
    if (!wire["schedules"].empty() && wire["schedules"][0].contains("end_time"))
        wire["end_time"] = wire["schedules"][0]["end_time"];
    return wire;
}

std::int64_t AddEntry(Service& service, const Json& userId, const Json& slotId, const char* status) {
    // The number counts up within each slot: after 1 and 2 comes 3. For the first entry max is
    // null and coalesce makes it 0, so it gets 1. The parameters are numbered because the slot's
    // id is used twice. Neither seats_left nor the price is looked at, which is left to the
    // caller.
    return service.database.Number(
        "INSERT INTO entries (user_id, slot_id, status, update_time, number) "
        "SELECT ?1, ?2, ?3, ?4, coalesce(max(number), 0) + 1 FROM entries WHERE slot_id = ?2 RETURNING id",
        {userId, slotId, status, service.Now()});
}

void AddEvents(Service& service) {
    // The callback keeps a reference, so the service must outlive it.
    service.AddUpkeep([&service] { DrawDueLotteries(service); });

    service.AddOperation("/v1/event/list", Service::SignedIn, ListEvents);
    service.AddOperation("/v1/event/get", Service::SignedIn,
                         [](Call& call) { return EventReply(call, RequireEvent(call)); });
    service.AddOperation("/v1/event/entry_event", Service::SignedIn, Apply);
    service.AddOperation("/v1/event/list_tickets", Service::SignedIn, ListTickets);
    service.AddOperation("/v1/event/get_by_serial_code", Service::SignedIn,
                         [](Call& call) { return EventReply(call, EventOfSerialCode(call)); });
    service.AddOperation("/v1/event/redeem_serial_code", Service::SignedIn, RedeemSerialCode);
    service.AddOperation("/v1/public_event/get", Service::Anyone, GetPublicEvent);
    service.AddOperation("/v1/public_event/list", Service::Anyone, ListPublicEvents);
    AddControls(service);
}

}  // namespace selvik::devserver
