/*
 * Enters the service layer's classes where they are later created from: use cases and repositories
 * in `ImplementsFactory`, components in `ComponentRegistry`.
 */
#include "service/registry.h"

#include "service/coin_shop/coin_purchase_popup.h"
#include "service/coin_shop/coin_shop_items.h"
#include "service/coins/reload_point_balance.h"
#include "service/events/live_event_repository.h"
#include "service/pricing/user_pricing_use_cases.h"
#include "service/session/user.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

// `Add` only records how a class is constructed, so a use case may be entered before or after its
// repository. It must have run before the first `Create` that needs one of these classes.
void RegisterService() {
    using ImplementsFactory::Add;

    Add<UserRepository, IUserRepository>();
    // The third argument is the constructor's parameter: creating `IGetUserUseCase` first creates
    // an `IUserRepository` and passes it in.
    Add<GetUserUseCase, IGetUserUseCase, IUserRepository>();

    ComponentRegistry::Add<CoinPurchasePopup, CoinPurchaseForLivePopup, CoinListItem>();
    ComponentRegistry::Add<CommerceInfoButton, FundSettlementInfoButton>();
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
