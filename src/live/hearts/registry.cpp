/*
 * Registers the heart components and wires the heart use cases to their repositories. Each factory
 * entry names the implementation first, then the interface that callers ask for, then the
 * interface it depends on.
 */
#include "live/registry.h"

#include "live/hearts/heart_ui.h"
#include "live/hearts/heart_use_cases.h"
#include "live/hearts/total_heart_ui.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterHearts() {
    ComponentRegistry::Add<HeartUI, TotalHeartUI, FloatingHeartEffect>();
    // The repositories depend on nothing, so their entries stop at the interface.
    ImplementsFactory::Add<SendHeartRepository, ISendHeartRepository>();
    ImplementsFactory::Add<TotalHeartRepository, ITotalHeartRepository>();
    // The last type has to be the repository interface that the use case's RepositoryCall base
    // names; the tap use cases take the send repository, the two total ones below the total
    // repository.
    ImplementsFactory::Add<GetHeartTapCountUseCase, IGetHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<IncrementHeartTapCountUseCase, IIncrementHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<SendHeartTapCountUseCase, ISendHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<SubtractSentTapCountUseCase, ISubtractSentTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<IsTappedHeartButtonUseCase, IIsTappedHeartButtonUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<GetTotalHeartCountUseCase, IGetTotalHeartCountUseCase, ITotalHeartRepository>();
    ImplementsFactory::Add<SaveTotalHeartCountUseCase, ISaveTotalHeartCountUseCase, ITotalHeartRepository>();
}

}  // namespace selvik
