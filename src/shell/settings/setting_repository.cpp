/*
 * Wraps the API clients' routines as observables through `APICommon`, and answers the notification
 * setting from its cache.
 */
#include "shell/settings/setting_repository.h"

#include "service/gateway/api_common.h"
#include "shell/settings/settings_api_clients.h"

namespace selvik {

Observable<SelvikPointHistoryList> SettingRepository::GetCoinHistories(std::string nextPageToken) {
    // The conversion fills in absent fields, so subscribers get an empty list or an empty token
    // and have no optionals to test.
    return APICommon::CreateApiObservable(CoinServiceApiClient::GetCoinHistories, nextPageToken)
        .Map([](const api::SelvikListPointHistoriesResponse& reply) { return SelvikPointHistoryList(reply); });
}

Observable<api::SelvikGetStreamingCheckServersResponse> SettingRepository::GetSelvikCheckServer() {
    return APICommon::CreateApiObservable(CheckServerApiClient::GetStreamingServer);
}

NotificationSetting SettingRepository::GetNotificationSetting() {
    return NotificationSettingCache::Instance().GetNotificationSetting();
}

}  // namespace selvik
