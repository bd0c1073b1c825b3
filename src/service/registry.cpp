#include "service/registry.h"

#include "service/coins/reload_point_balance.h"
#include "service/events/live_event_repository.h"
#include "service/pricing/user_pricing_use_cases.h"
#include "service/session/user.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterService() {
    using ImplementsFactory::Add;

    Add<UserRepository, IUserRepository>();
    Add<GetUserUseCase, IGetUserUseCase, IUserRepository>();

    Add<PointBalanceRepository, IPointBalanceRepository>();
    Add<ReloadPointBalanceUseCase, IReloadPointBalanceUseCase, IPointBalanceRepository>();

    Add<UserPricingRepository, IUserPricingRepository>();
    Add<GetUserPricingListUseCase, IGetUserPricingListUseCase, IUserPricingRepository>();
    Add<PayUserPricingUseCase, IPayUserPricingUseCase, IUserPricingRepository>();
    Add<DismissUserPricingUseCase, IDismissUserPricingUseCase, IUserPricingRepository>();

    Add<LiveEventRepository, ILiveEventRepository>();
    Add<EnterEventUseCase, IEnterEventUseCase, ILiveEventRepository>();
}

}  // namespace selvik
