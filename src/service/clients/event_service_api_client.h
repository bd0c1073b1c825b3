/*
 * Declares the calls for finding events, getting a ticket, entering and taking part in the room.
 * All of them return a routine to await and report through the holder passed as `response`.
 */
#pragma once

#include "api/model/json_value.h"
#include "api/models/event.h"
#include "api/models/event_status.h"
#include "api/models/ticket.h"
#include "service/gateway/api_common.h"

namespace selvik::EventServiceApiClient {

/// The first page has the empty token, here and for the tickets.
Routine GetEvents(ResponseHolder<api::SelvikListEventsResponse> response, bool owning, std::string pageToken);
// Asks for a single event by its id, so unlike the lists it takes no page token.
Routine GetEvent(ResponseHolder<api::SelvikGetEventsResponse> response, int eventId);
Routine GetTickets(ResponseHolder<api::SelvikListTicketsResponse> response, std::string pageToken);
/// Applies for a ticket.
Routine EntryEvent(ResponseHolder<api::SelvikEntryEventResponse> response, int eventId, std::optional<int> scheduleId);
/// Goes into the venue.
Routine EnterEvent(ResponseHolder<api::SelvikEnterEventResponse> response, int eventId);
// Without a `scheduleId` the request names the event alone; the same holds for the other calls
// here that take an optional one.
Routine GetEventStatus(ResponseHolder<api::SelvikEventStatus> response, int eventId, std::optional<int> scheduleId);
Routine GetListAudiences(ResponseHolder<api::SelvikListAudiencesResponse> response, int eventId,
                         std::optional<int> scheduleId);
/// `penlightIndex` counts from 0.
Routine SetAudienceParams(ResponseHolder<api::SelvikAudienceParams> response, int eventId,
                          api::SelvikEventRoomType roomType, int penlightIndex);
// The reply is handed over as a plain JSON value, so its reader must check the shape itself.
Routine InstantiateRequest(ResponseHolder<api::JsonValue> response, int eventId, api::SelvikEventRoomType roomType,
                           std::string objectName, std::string parameterBytes, std::optional<int> scheduleId);

}  // namespace selvik::EventServiceApiClient
