#pragma once

#include "api/client/service.h"
#include "api/models/event.h"
#include "api/models/event_status.h"
#include "api/models/ticket.h"

namespace selvik::api {

/// Finding events, getting tickets, and taking part.
class IEventServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "EventServiceApi";

    SELVIK_OPERATION(EnterEvent, "/v1/event/enter", SelvikEnterEventRequest, SelvikEnterEventResponse);
    SELVIK_OPERATION(EntryEvent, "/v1/event/entry_event", SelvikEntryEventRequest, SelvikEntryEventResponse);
    SELVIK_OPERATION(GetEvent, "/v1/event/get", SelvikGetEventRequest, SelvikGetEventsResponse);
    SELVIK_OPERATION(GetEventBySerialCode, "/v1/event/get_by_serial_code", SelvikGetEventBySerialCodeRequest,
                     SelvikGetEventsBySerialCodeResponse);
    SELVIK_OPERATION(GetEventStatus, "/v1/event/get_event_status", SelvikGetEventStatusRequest, SelvikEventStatus);
    SELVIK_OPERATION(Instantiate, "/v1/event/instantiate", SelvikInstantiateRequest, JsonValue);
    SELVIK_OPERATION(ListAudiences, "/v1/event/list_audiences", SelvikListAudiencesRequest,
                     SelvikListAudiencesResponse);
    SELVIK_OPERATION(ListEvents, "/v1/event/list", SelvikListEventsRequest, SelvikListEventsResponse);
    SELVIK_OPERATION(ListTickets, "/v1/event/list_tickets", SelvikListTicketsRequest, SelvikListTicketsResponse);
    SELVIK_OPERATION(RedeemSerialCode, "/v1/event/redeem_serial_code", SelvikRedeemSerialCodeRequest,
                     SelvikRedeemSerialCodeResponse);
    SELVIK_OPERATION(SetAudienceParams, "/v1/event/set_audience_params", SelvikAudienceParams, SelvikAudienceParams);
};

using EventServiceApi = Service<IEventServiceApi>;

}  // namespace selvik::api
