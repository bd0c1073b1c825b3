/*
 * Declares the pricing repository as an interface and its implementation over the commerce API.
 * Paying reports only completion, while dismissing hands back the mapped reply.
 */
#pragma once

#include "service/pricing/user_pricing.h"

namespace selvik {

class IUserPricingRepository {
public:
    virtual ~IUserPricingRepository() = default;

    virtual Observable<UserPricing> GetUserPricing(int eventId) = 0;
    // Both save the balance that comes back.
    virtual Observable<> PayUserPricing(int eventId, int price) = 0;
    virtual Observable<PaidUserPricing> DismissUserPricing(int eventId) = 0;
};

// `ImplementsFactory` finds this class by the interface's name without its `I`, so rename both
// together.
class UserPricingRepository final : public IUserPricingRepository {
public:
    Observable<UserPricing> GetUserPricing(int eventId) override;
    Observable<> PayUserPricing(int eventId, int price) override;
    Observable<PaidUserPricing> DismissUserPricing(int eventId) override;
};

}  // namespace selvik
