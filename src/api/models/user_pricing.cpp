#include "api/models/user_pricing.h"

#include "api/model/internal/field_table.h"

namespace selvik::api {

constinit const FieldTable SelvikUserPricing::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::EventTitle>(),
    Required<&Self::Title>(),
    Required<&Self::Body>(),
    Required<&Self::ImageUrl>(),
    Required<&Self::CoinPrices>(),
    Required<&Self::DefaultPrice>(),
    Required<&Self::PositiveImageUrl>(),
    Required<&Self::NegativeImageUrl>(),
    Required<&Self::ThankyouMessage>(),
    Optional<&Self::ThankyouImageUrl>(),
};

constinit const FieldTable SelvikGetUserPricingRequest::FIELDS = {
    Required<&Self::EventId>(),
};

constinit const FieldTable SelvikPayUserPricingRequest::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::Amount>(),
};

constinit const FieldTable SelvikPayUserPricingResponse::FIELDS = {
    Required<&Self::EventId>(),
    Required<&Self::Amount>(),
    Required<&Self::PointBalance>(),
};

}  // namespace selvik::api
