#pragma once

#include "api/model/model.h"
#include "api/models/enumerations.h"

namespace selvik::api {

/// A pack of coins on sale.
struct SelvikProduct : Model<SelvikProduct> {
    /// The store's identifier.
    Text ProductId;
    SelvikStore Store{};
    /// How many coins it gives.
    Int32 Quantity;
    Int32 Id;
    Int32 Price;

    static const FieldTable FIELDS;
};

struct SelvikListProductsRequest : Model<SelvikListProductsRequest> {
    SelvikStore Store{};

    static const FieldTable FIELDS;
};

struct SelvikListProductsResponse : Model<SelvikListProductsResponse> {
    List<SelvikProduct> Products;

    static const FieldTable FIELDS;
};

struct SelvikPurchaseReceipt : Model<SelvikPurchaseReceipt> {
    SelvikStore Store{};
    Text Payload;

    static const FieldTable FIELDS;
};

struct SelvikCreatePaymentRequestParameterRequest : Model<SelvikCreatePaymentRequestParameterRequest> {
    Int32 ProductId;

    static const FieldTable FIELDS;
};

/// The fields of a web payment form. They mean nothing to the client.
struct SelvikPaymentRequestParameter : Model<SelvikPaymentRequestParameter> {
    Text TradingId;
    Text PaymentType;
    Text FixParams;
    Text Id;
    Text Hc;
    Text SeqMerchantId;
    Text MerchantName;
    Text PaymentDetail;
    Text PaymentDetailKana;
    Text PaymentTermDay;
    Text PaymentTermMin;
    Text BannerUrl;
    Text FreeMemo;
    Text ReturnUrl;
    Text StopReturnUrl;
    Text CopyRight;
    Text CustomerFamilyName;
    Text CustomerName;
    Text CustomerFamilyNameKana;
    Text CustomerNameKana;
    Text Isbtob;
    Text SiteId;
    Text CompanyName;
    Text FinishDisable;
    Text PaymentClass;
    Text UseCardConfNumber;
    Text StockCardMode;
    Text CustomerId;
    Text ThreedsecureRyaku;
    Text SalesFlg;
    Text Appendix;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
