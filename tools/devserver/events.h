#pragma once

#include "devserver/service.h"

namespace selvik::devserver {

/// The row of the body's "event_id". Refuses with 404.
Json RequireEvent(const Call& call);
/// The event as the caller sees it.
Json WireEvent(const Call& call, const Json& event);
/// The event as the holder of a ticket sees it: with that slot alone, and with the slot's times.
Json WireEventOfSlot(const Call& call, Json event, const Json& slotId);
/// Enters the user for a slot, at the end of its queues, and returns the entry's id. Charges nothing.
std::int64_t AddEntry(Service& service, const Json& userId, const Json& slotId, const char* status = "WIN");

}  // namespace selvik::devserver
