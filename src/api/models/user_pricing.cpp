#include "api/models/user_pricing.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikUserPricing::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::EventTitle>("event_title"),
    Required<&Self::Title>("title"),
    Required<&Self::Body>("body"),
    Required<&Self::ImageUrl>("image_url"),
    Required<&Self::CoinPrices>("coin_prices"),
    Required<&Self::DefaultPrice>("default_price"),
    Required<&Self::PositiveImageUrl>("positive_image_url"),
    Required<&Self::NegativeImageUrl>("negative_image_url"),
    Required<&Self::ThankyouMessage>("thankyou_message"),
    Optional<&Self::ThankyouImageUrl>("thankyou_image_url"),
};

constinit const FieldTable SelvikGetUserPricingRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
};

constinit const FieldTable SelvikPayUserPricingRequest::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::Amount>("amount"),
};

constinit const FieldTable SelvikPayUserPricingResponse::FIELDS = {
    Required<&Self::EventId>("event_id"),
    Required<&Self::Amount>("amount"),
    Required<&Self::PointBalance>("point_balance"),
};

}  // namespace selvik::api
