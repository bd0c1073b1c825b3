#pragma once

#include <string>
#include <vector>

#include "api/models/network.h"
#include "api/models/point_history.h"
#include "platform/streams/observable.h"
#include "service/wiring/use_case.h"
#include "shell/notifications/notification_setting.h"

namespace selvik {

/// One page of the coin history as the service sent it, with the token of the page after it.
class SelvikPointHistoryList {
public:
    SelvikPointHistoryList() = default;
    explicit SelvikPointHistoryList(const api::SelvikListPointHistoriesResponse& reply)
        : list(reply.Histories.value_or(std::vector<api::SelvikPointHistory>{})),
          nextPageToken(reply.NextPageToken.value_or("")) {}

    const std::vector<api::SelvikPointHistory>& GetList() const { return list; }
    void Add(api::SelvikPointHistory item) { list.push_back(std::move(item)); }
    /// Empty when this was the last page.
    const std::string& GetNextPageToken() const { return nextPageToken; }

private:
    std::vector<api::SelvikPointHistory> list;
    std::string nextPageToken;
};

/// What the settings pages ask of the service, and the notification setting that it last told.
class ISettingRepository {
public:
    virtual ~ISettingRepository() = default;

    /// The empty token asks for the first page.
    virtual Observable<SelvikPointHistoryList> GetCoinHistories(std::string nextPageToken) = 0;
    virtual Observable<api::SelvikGetStreamingCheckServersResponse> GetSelvikCheckServer() = 0;
    /// From the cache, without a request.
    virtual NotificationSetting GetNotificationSetting() = 0;
};

class SettingRepository final : public ISettingRepository {
public:
    Observable<SelvikPointHistoryList> GetCoinHistories(std::string nextPageToken) override;
    Observable<api::SelvikGetStreamingCheckServersResponse> GetSelvikCheckServer() override;
    NotificationSetting GetNotificationSetting() override;
};

class IGetCheckServerUseCase : public IUseCase<Unit, Observable<api::SelvikGetStreamingCheckServersResponse>> {};

class GetCheckServerUseCase final
    : public RepositoryCall<IGetCheckServerUseCase, ISettingRepository, &ISettingRepository::GetSelvikCheckServer> {
    using RepositoryCall::RepositoryCall;
};

class GetNotificationSettingUseCase final
    : public RepositoryCall<IUseCase<Unit, NotificationSetting>, ISettingRepository,
                            &ISettingRepository::GetNotificationSetting> {
    using RepositoryCall::RepositoryCall;
};

class IGetCoinHistorysUseCase : public IUseCase<std::string, Observable<SelvikPointHistoryList>> {};

class GetCoinHistorysUseCase final
    : public RepositoryCall<IGetCoinHistorysUseCase, ISettingRepository, &ISettingRepository::GetCoinHistories> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
