/*
 * Maps the service's pricing replies to the app's structs. Absent numbers become 0 and absent
 * texts become empty, so callers cannot tell them from real ones; only the point balance can stay
 * absent.
 */
#include "service/pricing/user_pricing.h"

#include "service/internal/lists.h"

namespace selvik {

UserPricing UserPricingMapper::Map(const api::SelvikUserPricing& offer) {
    std::vector<int> prices;
    // A null price is kept as 0, so positions hold: {100, null, 300} gives {100, 0, 300}.
    if (offer.CoinPrices)
        for (const auto& price : *offer.CoinPrices) prices.push_back(price.value_or(0));
    return {.EventId = offer.EventId.value_or(0),
            .EventTitle = offer.EventTitle.value_or(""),
            .Title = offer.Title.value_or(""),
            .Body = offer.Body.value_or(""),
            .ImageUrl = offer.ImageUrl.value_or(""),
            .CoinPrices = std::move(prices),
            .DefaultPrice = offer.DefaultPrice.value_or(0),
            .PositiveImageUrl = offer.PositiveImageUrl.value_or(""),
            .NegativeImageUrl = offer.NegativeImageUrl.value_or(""),
            .ThankYouMessage = offer.ThankyouMessage.value_or(""),
            .ThankYouImageUrl = offer.ThankyouImageUrl.value_or("")};
}

PaidUserPricing UserPricingMapper::MapPaidUserPricing(const api::SelvikPayUserPricingResponse& reply) {
    PaidUserPricing paid{.EventId = reply.EventId.value_or(0), .Amount = reply.Amount.value_or(0)};
    // Left unset when absent, so an unreported balance is not taken for a balance of zero.
    if (reply.PointBalance) paid.PointBalance = PointBalanceMapper::Map(*reply.PointBalance);
    return paid;
}

// Null ids are dropped here: {7, null, 9} gives {7, 9}.
std::vector<int> UserPricingMapper::MapPricingEventIds(const api::List<api::Int32>& ids) { return PresentNumbers(ids); }

}  // namespace selvik
