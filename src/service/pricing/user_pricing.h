#pragma once

#include "api/models/user_pricing.h"
#include "service/coins/point_balance.h"

namespace selvik {

/// An offer to pay what one wants for an event.
struct UserPricing {
    int EventId = 0;
    std::string EventTitle;
    std::string Title;
    std::string Body;
    std::string ImageUrl;
    /// In the order in which the slider steps through them.
    std::vector<int> CoinPrices;
    int DefaultPrice = 0;
    std::string PositiveImageUrl;
    std::string NegativeImageUrl;
    std::string ThankYouMessage;
    /// Empty when there is no banner.
    std::string ThankYouImageUrl;
};

struct UserPricingList {
    bool IsEmpty() const { return List.empty(); }

    std::vector<UserPricing> List;
};

struct PayUserPricingForm {
    int EventId = 0;
    int CoinAmount = 0;
};

/// The result of paying or declining.
struct PaidUserPricing {
    int EventId = 0;
    int Amount = 0;
    /// Absent when the reply did not say.
    std::optional<selvik::PointBalance> PointBalance;
};

/// The events with an open offer, as of the last latest-info reply. Neither paying nor logout changes it.
class UserPricingCache : public ClearableBaseSingleton<UserPricingCache> {
public:
    const std::vector<int>& UserPricingEventIds() const { return eventIds; }
    void SetUserPricingEvents(std::vector<int> ids) { eventIds = std::move(ids); }

private:
    std::vector<int> eventIds;
};

struct UserPricingMapper {
    static UserPricing Map(const api::SelvikUserPricing& offer);
    static PaidUserPricing MapPaidUserPricing(const api::SelvikPayUserPricingResponse& reply);
    static std::vector<int> MapPricingEventIds(const api::List<api::Int32>& ids);
};

}  // namespace selvik
