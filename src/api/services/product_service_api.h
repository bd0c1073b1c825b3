/*
 * Declares the listing of products, the making of payment parameters and the purchase itself,
 * offered together through Service as ProductServiceApi.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/point_balance.h"
#include "api/models/product.h"

namespace selvik::api {

/// Packs of coins, and the receipts that credit them.
class IProductServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "ProductServiceApi";

    SELVIK_OPERATION(CreatePaymentRequestParameter, "/v1/product/create_payment_request_parameter",
                     SelvikCreatePaymentRequestParameterRequest, SelvikPaymentRequestParameter);
    SELVIK_OPERATION(ListProducts, "/v1/product/list", SelvikListProductsRequest, SelvikListProductsResponse);
    // The receipt is the whole request, and the answer has the type of a point balance.
    SELVIK_OPERATION(Purchase, "/v1/product/purchase", SelvikPurchaseReceipt, SelvikPointBalance);
};

using ProductServiceApi = Service<IProductServiceApi>;

}  // namespace selvik::api
