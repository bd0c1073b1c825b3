#pragma once

#include "api/model/model.h"
#include "api/models/point_balance.h"

namespace selvik::api {

/// The offer to pay what one wants for an event.
struct SelvikUserPricing : Model<SelvikUserPricing> {
    Int32 EventId;
    Text EventTitle;
    Text Title;
    Text Body;
    Text ImageUrl;
    List<Int32> CoinPrices;
    Int32 DefaultPrice;
    Text PositiveImageUrl;
    Text NegativeImageUrl;
    Text ThankyouMessage;
    Text ThankyouImageUrl;

    static const FieldTable FIELDS;
};

struct SelvikGetUserPricingRequest : Model<SelvikGetUserPricingRequest> {
    Int32 EventId;

    static const FieldTable FIELDS;
};

struct SelvikPayUserPricingRequest : Model<SelvikPayUserPricingRequest> {
    Int32 EventId;
    /// 0 declines the offer.
    Int32 Amount;

    static const FieldTable FIELDS;
};

struct SelvikPayUserPricingResponse : Model<SelvikPayUserPricingResponse> {
    Int32 EventId;
    Int32 Amount;
    std::optional<SelvikPointBalance> PointBalance;

    static const FieldTable FIELDS;
};

}  // namespace selvik::api
