#include "api/models/product.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikProduct::FIELDS = {
    Required<&Self::ProductId>(), Optional<&Self::Store>(), Required<&Self::Quantity>(),
    Required<&Self::Id>(),        Optional<&Self::Price>(),
};

constinit const FieldTable SelvikListProductsRequest::FIELDS = {
    Optional<&Self::Store>(),
};

constinit const FieldTable SelvikListProductsResponse::FIELDS = {
    Required<&Self::Products>(),
};

constinit const FieldTable SelvikPurchaseReceipt::FIELDS = {
    Optional<&Self::Store>(),
    Optional<&Self::Payload>(),
};

constinit const FieldTable SelvikCreatePaymentRequestParameterRequest::FIELDS = {
    Required<&Self::ProductId>(),
};

constinit const FieldTable SelvikPaymentRequestParameter::FIELDS = {
    Required<&Self::TradingId>(),
    Required<&Self::PaymentType>(),
    Required<&Self::FixParams>(),
    Required<&Self::Id>(),
    Required<&Self::Hc>(),
    Required<&Self::SeqMerchantId>(),
    Required<&Self::MerchantName>(),
    Required<&Self::PaymentDetail>(),
    Required<&Self::PaymentDetailKana>(),
    Required<&Self::PaymentTermDay>(),
    Required<&Self::PaymentTermMin>(),
    Required<&Self::BannerUrl>(),
    Required<&Self::FreeMemo>(),
    Required<&Self::ReturnUrl>(),
    Required<&Self::StopReturnUrl>(),
    Required<&Self::CopyRight>(),
    Required<&Self::CustomerFamilyName>(),
    Required<&Self::CustomerName>(),
    Required<&Self::CustomerFamilyNameKana>(),
    Required<&Self::CustomerNameKana>(),
    Required<&Self::Isbtob>(),
    Required<&Self::SiteId>(),
    Required<&Self::CompanyName>(),
    Required<&Self::FinishDisable>(),
    Required<&Self::PaymentClass>(),
    Required<&Self::UseCardConfNumber>(),
    Required<&Self::StockCardMode>(),
    Required<&Self::CustomerId>(),
    Required<&Self::ThreedsecureRyaku>(),
    Required<&Self::SalesFlg>(),
    Required<&Self::Appendix>(),
};

}  // namespace selvik::api
