/*
 * Fetches the user's latest info and puts the balance from it into the shared `PointBalanceCache`.
 */
#include "service/coins/reload_point_balance.h"

#include "service/clients/user_service_api_client.h"
#include "service/coins/point_balance.h"

namespace selvik {

Observable<> PointBalanceRepository::ReloadPointBalance() {
    return APICommon::CreateApiObservable(UserServiceApiClient::GetLatestInfo)
        .Map([](const api::SelvikLatestInfo& info) {
            // Thrown before the save, so a reply without a balance leaves the cached one as it
            // was.
            if (!info.PointBalance) throw SelvikException("The reply has no balance.");
            PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map(*info.PointBalance));
        });
}

Subscription ReloadPointBalanceQuietly() {
    // The empty error handler swallows failures, the missing balance included.
    return ReloadPointBalanceUseCase(std::make_shared<PointBalanceRepository>())
        .Execute({})
        .Subscribe([] {}, [](const std::exception_ptr&) {});
}

}  // namespace selvik
