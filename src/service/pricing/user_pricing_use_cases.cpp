/*
 * Holds what the pricing use cases add to the repository: gathering the prices of the cached event
 * ids into one list, and deciding which payment failure counts as success.
 */
#include "service/pricing/user_pricing_use_cases.h"

#include "service/errors/selvik_exception.h"

namespace selvik {
namespace {

// Takes its parameters by value, because they must stay alive across each `co_await`.
Task<UserPricingList> FetchOffers(std::shared_ptr<IUserPricingRepository> repository, std::vector<int> eventIds) {
    UserPricingList offers;
    for (const int eventId : eventIds) offers.List.push_back(co_await repository->GetUserPricing(eventId));
    co_return offers;
}

}  // namespace

Observable<UserPricingList> GetUserPricingListUseCase::Execute(Unit) {
    // Read when `Execute` is called; ids cached afterwards are not in this list.
    const auto eventIds = UserPricingCache::Instance().UserPricingEventIds();
    return Observable<UserPricingList>::FromRoutine(
        [repository = repository, eventIds] { return FetchOffers(repository, eventIds); });
}

Observable<> PayUserPricingUseCase::Execute(PayUserPricingForm form) {
    return repository->PayUserPricing(form.EventId, form.CoinAmount).Catch([](const std::exception_ptr& failure) {
        const auto* error = ErrorAs<SelvikException>(failure);
        // A conflict marked as coming from the token refresh is no proof of payment, so it stays a
        // failure.
        const bool isAlreadyPaid = error && error->IsConflictError() && !error->IsFromTokenRefresh;
        return isAlreadyPaid ? Just() : Observable<>::Fail(failure);
    });
}

}  // namespace selvik
