/*
 * Declares two operations that go without a request body, each with its own path and response
 * type. NetworkServiceApi is Service over this accessor, and callers use that alias.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/network.h"

namespace selvik::api {

/// Where the servers for a connectivity test are.
class INetworkServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "NetworkServiceApi";

    SELVIK_OPERATION_WITHOUT_BODY(GetCheckServers, "/v1/network/get_check_servers", SelvikGetCheckServersResponse);
    SELVIK_OPERATION_WITHOUT_BODY(GetStreamingCheckServers, "/v1/network/get_streaming_check_servers",
                                  SelvikGetStreamingCheckServersResponse);
};

using NetworkServiceApi = Service<INetworkServiceApi>;

}  // namespace selvik::api
