/*
 * Declares the awaitable calls for buying coins and for paying what a user chooses for an event.
 * The caller supplies the holder and reads it after awaiting the routine.
 */
#pragma once

#include "api/models/point_balance.h"
#include "api/models/product.h"
#include "api/models/user_pricing.h"
#include "service/gateway/api_common.h"

namespace selvik {

namespace ProductServiceApiClient {

Routine GetListProducts(ResponseHolder<api::SelvikListProductsResponse> response);
/// Has a store receipt credited.
Routine Purchase(ResponseHolder<api::SelvikPointBalance> response, std::string receiptPayload);

}  // namespace ProductServiceApiClient

namespace UserPricingServiceApiClient {

// `eventId` ties the pricing to the later payment or dismissal for the same event.
Routine GetUserPricing(ResponseHolder<api::SelvikUserPricing> response, int eventId);
Routine PayUserPricing(ResponseHolder<api::SelvikPayUserPricingResponse> response, int eventId, int amount);
Routine DismissUserPricing(ResponseHolder<api::SelvikPayUserPricingResponse> response, int eventId);

}  // namespace UserPricingServiceApiClient
}  // namespace selvik
