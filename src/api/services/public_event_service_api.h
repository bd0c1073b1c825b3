/*
 * Declares one operation for a single event and one for a list, offered through Service as
 * PublicEventServiceApi. The single one answers with SelvikPublicEvent itself, without a response
 * wrapper.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/public_event.h"

namespace selvik::api {

/// The events as the public sees them.
class IPublicEventServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "PublicEventServiceApi";

    SELVIK_OPERATION(GetEvent, "/v1/public_event/get", SelvikGetPublicEventRequest, SelvikPublicEvent);
    SELVIK_OPERATION(ListEvents, "/v1/public_event/list", SelvikListPublicEventsRequest,
                     SelvikListPublicEventsResponse);
};

using PublicEventServiceApi = Service<IPublicEventServiceApi>;

}  // namespace selvik::api
