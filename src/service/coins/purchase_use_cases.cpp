/*
 * Wraps the purchase repository's calls for callers that work with streams. The three routines
 * handed to `FromRoutine` directly, and the one behind `purchase`, capture a copy of the
 * repository pointer, so they do not depend on the use case object staying alive.
 */
#include "service/coins/purchase_use_cases.h"

namespace selvik {

using api::SelvikProduct;

Observable<> SetupPurchaseUseCase::Execute(SelvikProductList products) {
    return Observable<>::FromRoutine([repository = repository, products](Observer<> observer) {
        return repository->SetupPurchase(std::move(observer), products);
    });
}

Observable<SelvikProduct> StartPurchaseUseCase::Execute(SelvikProduct product) {
    const auto purchase =
        Observable<SelvikProduct>::FromRoutine([repository = repository, product](Observer<SelvikProduct> observer) {
            return repository->StartPurchase(std::move(observer), product);
        });
    // `purchase` is merely built above. Returning it from here is what puts it into the stream, so
    // a status other than `Normal` throws before `StartPurchase` can be reached.
    return system->GetServerStatus().FlatMap([purchase](const ServerStatusInfo& status) {
        if (status.GetServerStatus() != ServerStatus::Normal) throw ServerStatusException(status);
        return purchase;
    });
}

Observable<StoreProduct> CheckUnSendReceiptUseCase::Execute(Unit) {
    return Observable<StoreProduct>::FromRoutine(
        [repository = repository](Observer<StoreProduct> to) { return repository->CheckUnSendReceipt(std::move(to)); });
}

Observable<StoreProduct> CheckRestoreUseCase::Execute(Unit) {
    return Observable<StoreProduct>::FromRoutine(
        [repository = repository](Observer<StoreProduct> to) { return repository->CheckRestore(std::move(to)); });
}

Unit CompletePurchaseUseCase::Execute(std::string storeProductId) {
    // Runs at once, without a subscription.
    repository->CompletedPurchase(storeProductId);
    return {};
}

}  // namespace selvik
