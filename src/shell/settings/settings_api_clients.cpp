/*
 * Each routine starts one call of the generated service API and returns the routine of
 * `APICommon::AwaitReply`, which gets the caller's holder for the reply.
 */
#include "shell/settings/settings_api_clients.h"

#include "api/services/network_service_api.h"
#include "api/services/point_service_api.h"
#include "service/clients/selvik_platform_util.h"
#include "service/gateway/wrapper_step.h"

namespace selvik {

Routine CheckServerApiClient::GetStreamingServer(ResponseHolder<api::SelvikGetStreamingCheckServersResponse> response) {
    return APICommon::AwaitReply(response, api::NetworkServiceApi().GetStreamingCheckServersAsyncWithHttpInfo());
}

Routine CoinServiceApiClient::GetCoinHistories(ResponseHolder<api::SelvikListPointHistoriesResponse> response,
                                               std::string nextPageToken) {
    // The first page is asked for with an empty `PageToken` and a `PageSize` of 25, a later one
    // with the token from the reply before it.
    const api::SelvikListPointHistoriesRequest request{
        .Store = SelvikPlatformUtil::GetDeviceStore(), .PageSize = PAGE_SIZE, .PageToken = nextPageToken};
    return APICommon::AwaitReply(response, api::PointServiceApi().ListHistoriesAsyncWithHttpInfo(request));
}

}  // namespace selvik
