#pragma once

#include "api/client/service.h"
#include "api/models/announce.h"

namespace selvik::api {

/// The service's announcements.
class IAnnounceServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "AnnounceServiceApi";

    SELVIK_OPERATION(GetAnnounce, "/v1/announce/get", SelvikGetAnnounceRequest, SelvikAnnounce);
    SELVIK_OPERATION(ListAnnounces, "/v1/announce/list", SelvikListAnnouncesRequest, SelvikListAnnouncesResponse);
};

using AnnounceServiceApi = Service<IAnnounceServiceApi>;

}  // namespace selvik::api
