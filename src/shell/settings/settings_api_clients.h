#pragma once

#include <string>

#include "api/models/network.h"
#include "api/models/point_history.h"
#include "service/gateway/api_common.h"

// The shell's own wrapper steps for the settings pages, run through `APICommon`.

namespace selvik::CheckServerApiClient {

/// The rooms that stand ready for a connectivity test.
Routine GetStreamingServer(ResponseHolder<api::SelvikGetStreamingCheckServersResponse> response);

}  // namespace selvik::CheckServerApiClient

namespace selvik::CoinServiceApiClient {

inline constexpr int PAGE_SIZE = 25;

/// One page of the coin history; the empty token asks for the first.
Routine GetCoinHistories(ResponseHolder<api::SelvikListPointHistoriesResponse> response, std::string nextPageToken);

}  // namespace selvik::CoinServiceApiClient
