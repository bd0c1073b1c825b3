/*
 * Turns the event endpoints, from listing and ticketing to what happens in the room, into
 * awaitable routines. Each one builds its request from the arguments and passes the pending call
 * to `AwaitReply` together with the caller's holder. There is no shared state, so paging tokens,
 * event ids and schedule ids have to be supplied on each call.
 */
#include "service/clients/event_service_api_client.h"

#include "api/services/event_service_api.h"
#include "service/clients/selvik_platform_util.h"
#include "service/gateway/wrapper_step.h"

namespace selvik::EventServiceApiClient {
namespace {

using APICommon::AwaitReply;

// Shared by the event and ticket lists. A longer list takes further calls, with the page token
// moved on by the caller.
constexpr int PAGE_SIZE = 100;

}  // namespace

// One endpoint serves both lists: `owning` selects OWNING, otherwise FORSALE. A page token should
// go back with the same `owning` value that it was obtained with, as the two are different lists.
Routine GetEvents(ResponseHolder<api::SelvikListEventsResponse> response, bool owning, std::string pageToken) {
    using enum api::ListEventsRequestListEventsType;
    const api::SelvikListEventsRequest request{
        .ListEventsType = owning ? OWNING : FORSALE, .PageSize = PAGE_SIZE, .PageToken = pageToken};
    return AwaitReply(response, api::EventServiceApi().ListEventsAsyncWithHttpInfo(request));
}

Routine GetEvent(ResponseHolder<api::SelvikGetEventsResponse> response, int eventId) {
    const api::SelvikGetEventRequest request{.EventId = eventId};
    return AwaitReply(response, api::EventServiceApi().GetEventAsyncWithHttpInfo(request));
}

Routine GetTickets(ResponseHolder<api::SelvikListTicketsResponse> response, std::string pageToken) {
    const api::SelvikListTicketsRequest request{.PageSize = PAGE_SIZE, .PageToken = pageToken};
    return AwaitReply(response, api::EventServiceApi().ListTicketsAsyncWithHttpInfo(request));
}

// Unlike `EnterEvent`, this request also names the store and can name one schedule of the event.
// An empty `scheduleId` is passed on as empty, not replaced by a number.
Routine EntryEvent(ResponseHolder<api::SelvikEntryEventResponse> response, int eventId, std::optional<int> scheduleId) {
    const api::SelvikEntryEventRequest request{
        .EventId = eventId, .Store = SelvikPlatformUtil::GetDeviceStore(), .EventScheduleId = scheduleId};
    return AwaitReply(response, api::EventServiceApi().EntryEventAsyncWithHttpInfo(request));
}

Routine EnterEvent(ResponseHolder<api::SelvikEnterEventResponse> response, int eventId) {
    const api::SelvikEnterEventRequest request{.EventId = eventId};
    return AwaitReply(response, api::EventServiceApi().EnterEventAsyncWithHttpInfo(request));
}

Routine GetEventStatus(ResponseHolder<api::SelvikEventStatus> response, int eventId, std::optional<int> scheduleId) {
    const api::SelvikGetEventStatusRequest request{.EventId = eventId, .EventScheduleId = scheduleId};
    return AwaitReply(response, api::EventServiceApi().GetEventStatusAsyncWithHttpInfo(request));
}

Routine GetListAudiences(ResponseHolder<api::SelvikListAudiencesResponse> response, int eventId,
                         std::optional<int> scheduleId) {
    const api::SelvikListAudiencesRequest request{.EventId = eventId, .EventScheduleId = scheduleId};
    return AwaitReply(response, api::EventServiceApi().ListAudiencesAsyncWithHttpInfo(request));
}

Routine SetAudienceParams(ResponseHolder<api::SelvikAudienceParams> response, int eventId,
                          api::SelvikEventRoomType roomType, int penlightIndex) {
    // The service's penlight numbers start at 1, the app's at 0, hence the shift: index 0 is sent
    // as 1 and index 4 as 5. Passing a number that has already been shifted would select the next
    // penlight.
    const api::SelvikAudienceParams request{.EventId = eventId, .Type = roomType, .Penlight = penlightIndex + 1};
    // The body is declared optional here, so callers should not count on the holder having
    // parameters in it after a success.
    return AwaitReply(response, api::EventServiceApi().SetAudienceParamsAsyncWithHttpInfo(request),
                      APICommon::ReplyBody::Optional);
}

Routine InstantiateRequest(ResponseHolder<api::JsonValue> response, int eventId, api::SelvikEventRoomType roomType,
                           std::string objectName, std::string parameterBytes, std::optional<int> scheduleId) {
    // `parameterBytes` is copied into a string that the request owns through a shared pointer, so
    // it does not depend on the argument's lifetime. The length is kept with it, so zero bytes
    // inside the data survive this copy.
    const api::SelvikInstantiateRequest request{.EventId = eventId,
                                                .Type = roomType,
                                                .PrefabName = objectName,
                                                .Param = std::make_shared<const std::string>(parameterBytes),
                                                .EventScheduleId = scheduleId};
    return AwaitReply(response, api::EventServiceApi().InstantiateAsyncWithHttpInfo(request));
}

}  // namespace selvik::EventServiceApiClient
