#include "api/models/product.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikProduct::FIELDS = {
    Required<&Self::ProductId>("product_id"), Optional<&Self::Store>("store"),
    Required<&Self::Quantity>("quantity"),    Required<&Self::Id>("id"),
    Optional<&Self::Price>("price"),
};

constinit const FieldTable SelvikListProductsRequest::FIELDS = {
    Optional<&Self::Store>("store"),
};

constinit const FieldTable SelvikListProductsResponse::FIELDS = {
    Required<&Self::Products>("products"),
};

constinit const FieldTable SelvikPurchaseReceipt::FIELDS = {
    Optional<&Self::Store>("store"),
    Optional<&Self::Payload>("payload"),
};

constinit const FieldTable SelvikCreatePaymentRequestParameterRequest::FIELDS = {
    Required<&Self::ProductId>("product_id"),
};

constinit const FieldTable SelvikPaymentRequestParameter::FIELDS = {
    Required<&Self::TradingId>("trading_id"),
    Required<&Self::PaymentType>("payment_type"),
    Required<&Self::FixParams>("fix_params"),
    Required<&Self::Id>("id"),
    Required<&Self::Hc>("hc"),
    Required<&Self::SeqMerchantId>("seq_merchant_id"),
    Required<&Self::MerchantName>("merchant_name"),
    Required<&Self::PaymentDetail>("payment_detail"),
    Required<&Self::PaymentDetailKana>("payment_detail_kana"),
    Required<&Self::PaymentTermDay>("payment_term_day"),
    Required<&Self::PaymentTermMin>("payment_term_min"),
    Required<&Self::BannerUrl>("banner_url"),
    Required<&Self::FreeMemo>("free_memo"),
    Required<&Self::ReturnUrl>("return_url"),
    Required<&Self::StopReturnUrl>("stop_return_url"),
    Required<&Self::CopyRight>("copy_right"),
    Required<&Self::CustomerFamilyName>("customer_family_name"),
    Required<&Self::CustomerName>("customer_name"),
    Required<&Self::CustomerFamilyNameKana>("customer_family_name_kana"),
    Required<&Self::CustomerNameKana>("customer_name_kana"),
    Required<&Self::Isbtob>("isbtob"),
    Required<&Self::SiteId>("site_id"),
    Required<&Self::CompanyName>("company_name"),
    Required<&Self::FinishDisable>("finish_disable"),
    Required<&Self::PaymentClass>("payment_class"),
    Required<&Self::UseCardConfNumber>("use_card_conf_number"),
    Required<&Self::StockCardMode>("stock_card_mode"),
    Required<&Self::CustomerId>("customer_id"),
    Required<&Self::ThreedsecureRyaku>("threedsecure_ryaku"),
    Required<&Self::SalesFlg>("sales_flg"),
    Required<&Self::Appendix>("appendix"),
};

}  // namespace selvik::api
