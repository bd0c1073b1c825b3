/*
 * Wraps the product and pricing endpoints as routines that a caller awaits. A function fills a
 * request from its arguments, makes the API call and hands it with the caller's holder to
 * `AwaitReply`, so the outcome is read from that holder once the routine has finished. Nothing is
 * kept between calls.
 */
#include "service/clients/commerce_api_clients.h"

#include "api/services/product_service_api.h"
#include "api/services/user_pricing_service_api.h"
#include "service/clients/selvik_platform_util.h"
#include "service/gateway/wrapper_step.h"

namespace selvik {

using APICommon::AwaitReply;

namespace ProductServiceApiClient {

Routine GetListProducts(ResponseHolder<api::SelvikListProductsResponse> response) {
    const api::SelvikListProductsRequest request{.Store = SelvikPlatformUtil::GetDeviceStore()};
    return AwaitReply(response, api::ProductServiceApi().ListProductsAsyncWithHttpInfo(request));
}

// The receipt goes out unparsed, labelled with the same store that `GetListProducts` asks for, so
// both requests name one store.
Routine Purchase(ResponseHolder<api::SelvikPointBalance> response, std::string receiptPayload) {
    const api::SelvikPurchaseReceipt request{.Store = SelvikPlatformUtil::GetDeviceStore(), .Payload = receiptPayload};
    return AwaitReply(response, api::ProductServiceApi().PurchaseAsyncWithHttpInfo(request));
}

}  // namespace ProductServiceApiClient

namespace UserPricingServiceApiClient {

Routine GetUserPricing(ResponseHolder<api::SelvikUserPricing> response, int eventId) {
    const api::SelvikGetUserPricingRequest request{.EventId = eventId};
    return AwaitReply(response, api::UserPricingServiceApi().GetUserPricingAsyncWithHttpInfo(request));
}

Routine PayUserPricing(ResponseHolder<api::SelvikPayUserPricingResponse> response, int eventId, int amount) {
    const api::SelvikPayUserPricingRequest request{.EventId = eventId, .Amount = amount};
    return AwaitReply(response, api::UserPricingServiceApi().PayUserPricingAsyncWithHttpInfo(request));
}

// Declining to pay still sends a request: it is a payment of 0 for the event, so its reply has the
// same type as that of a real payment.
Routine DismissUserPricing(ResponseHolder<api::SelvikPayUserPricingResponse> response, int eventId) {
    return PayUserPricing(response, eventId, 0);
}

}  // namespace UserPricingServiceApiClient
}  // namespace selvik
