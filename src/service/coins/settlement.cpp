#include "service/coins/settlement.h"

#include "platform/streams/timers.h"
#include "service/coins/purchase_use_cases.h"

namespace selvik {
namespace {

constexpr double RESTORE_CHECK_SECONDS = 3;

}  // namespace

Observable<> SettlePurchase(std::shared_ptr<IPurchaseRepository> repository, StoreProduct product) {
    return Observable<>::Create([repository, product](const Observer<>& observer) {
        const auto confirm = [repository, product, observer, sent = product->receipt] {
            // A newer purchase of the same product waits for its own submission.
            if (product->receipt == sent) CompletePurchaseUseCase(repository).Execute(product->id);
            observer.Emit();
            observer.Complete();
        };
        // Not tied to the observer, so that it runs to its end.
        SendReceiptUseCase(repository).Execute(product).Subscribe(confirm, [observer](const std::exception_ptr& error) {
            observer.Fail(error);
        });
    });
}

Task<StoreProduct> FindUnsettledPurchase(std::shared_ptr<IPurchaseRepository> repository) {
    try {
        co_return co_await CheckUnSendReceiptUseCase(repository).Execute({}).First();
    } catch (const EmptyStreamError&) {
        // Nothing is marked.
    }
    const auto givingUp = Timer(RESTORE_CHECK_SECONDS).Map([] { return StoreProduct(); });
    co_return co_await CheckRestoreUseCase(repository).Execute({}).Race(givingUp);
}

}  // namespace selvik
