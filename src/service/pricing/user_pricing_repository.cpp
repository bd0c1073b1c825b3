/*
 * Turns the commerce calls for a user's event price into observables. The replies are mapped to
 * the domain types before a subscriber sees them, and those to paying and dismissing pass through
 * `Settle`, which first refreshes the shared point balance.
 */
#include "service/pricing/user_pricing_repository.h"

#include "service/clients/commerce_api_clients.h"

namespace selvik {
namespace {

PaidUserPricing Settle(const api::SelvikPayUserPricingResponse& reply) {
    const auto paid = UserPricingMapper::MapPaidUserPricing(reply);
    // A reply without a balance leaves the cached one untouched.
    if (paid.PointBalance) PointBalanceCache::Instance().SavePointBalance(*paid.PointBalance);
    return paid;
}

}  // namespace

Observable<UserPricing> UserPricingRepository::GetUserPricing(int eventId) {
    return APICommon::CreateApiObservable(UserPricingServiceApiClient::GetUserPricing, eventId)
        .Map(UserPricingMapper::Map);
}

Observable<> UserPricingRepository::PayUserPricing(int eventId, int price) {
    return APICommon::CreateApiObservable(UserPricingServiceApiClient::PayUserPricing, eventId, price)
        .Map(Settle)
        .AsUnit();
}

Observable<PaidUserPricing> UserPricingRepository::DismissUserPricing(int eventId) {
    return APICommon::CreateApiObservable(UserPricingServiceApiClient::DismissUserPricing, eventId).Map(Settle);
}

}  // namespace selvik
