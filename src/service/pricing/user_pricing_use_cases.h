#pragma once

#include "service/pricing/user_pricing_repository.h"
#include "service/wiring/use_case.h"

namespace selvik {

class IGetUserPricingListUseCase : public IUseCase<Unit, Observable<UserPricingList>> {};
class IPayUserPricingUseCase : public IUseCase<PayUserPricingForm, Observable<>> {};
class IDismissUserPricingUseCase : public IUseCase<int, Observable<PaidUserPricing>> {};

/// Fetches the offers of `UserPricingCache` one after another. One failure fails the whole list.
class GetUserPricingListUseCase final : public UseCaseOver<IGetUserPricingListUseCase, IUserPricingRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<UserPricingList> Execute(Unit) override;
};

/// An offer that is already paid counts as a success, and leaves the balance as it is.
class PayUserPricingUseCase final : public UseCaseOver<IPayUserPricingUseCase, IUserPricingRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<> Execute(PayUserPricingForm form) override;
};

class DismissUserPricingUseCase final : public RepositoryCall<IDismissUserPricingUseCase, IUserPricingRepository,
                                                              &IUserPricingRepository::DismissUserPricing> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
