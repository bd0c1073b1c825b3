/*
 * Declares reading a user pricing and paying it as two operations with separate request types,
 * offered through Service as UserPricingServiceApi. Reading answers with the SelvikUserPricing
 * model itself.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/user_pricing.h"

namespace selvik::api {

/// Paying what one wants for an event.
class IUserPricingServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "UserPricingServiceApi";

    SELVIK_OPERATION(GetUserPricing, "/v1/user_pricing/get", SelvikGetUserPricingRequest, SelvikUserPricing);
    SELVIK_OPERATION(PayUserPricing, "/v1/user_pricing/pay", SelvikPayUserPricingRequest, SelvikPayUserPricingResponse);
};

using UserPricingServiceApi = Service<IUserPricingServiceApi>;

}  // namespace selvik::api
