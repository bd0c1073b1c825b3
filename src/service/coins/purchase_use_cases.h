/*
 * Declares the purchase flow as small use cases, an interface and a final class for each step. A
 * plain forward to the repository is a `RepositoryCall` that names the method as a template
 * argument, while a step that adapts a stream or adds a condition overrides `Execute`.
 * `SettlePurchase` and `FindUnsettledPurchase` build some of these on the spot from a repository
 * pointer.
 */
#pragma once

#include "service/coins/purchase_repository.h"
#include "service/status/system_repository.h"

namespace selvik {

class IGetAvailableProductsUseCase : public IUseCase<Unit, Observable<SelvikProductList>> {};
class ISetupPurchaseUseCase : public IUseCase<SelvikProductList, Observable<>> {};
class IStartPurchaseUseCase : public IUseCase<api::SelvikProduct, Observable<api::SelvikProduct>> {};
class ISendReceiptUseCase : public IUseCase<StoreProduct, Observable<>> {};
class ICheckUnSendReceiptUseCase : public IUseCase<Unit, Observable<StoreProduct>> {};
class ICheckRestoreUseCase : public IUseCase<Unit, Observable<StoreProduct>> {};
class ICompletePurchaseUseCase : public IUseCase<std::string, Unit> {};
class IFindProductBySelvikProductUseCase : public IUseCase<api::SelvikProduct, StoreProduct> {};

// A different signature of `GetSelvikProducts` has to be matched in the interface's `IUseCase`
// arguments above.
class GetAvailableProductsUseCase final : public RepositoryCall<IGetAvailableProductsUseCase, IPurchaseRepository,
                                                                &IPurchaseRepository::GetSelvikProducts> {
    using RepositoryCall::RepositoryCall;
};

/// Completes without a value.
class SetupPurchaseUseCase final : public UseCaseOver<ISetupPurchaseUseCase, IPurchaseRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<> Execute(SelvikProductList products) override;
};

/// Fails with a `ServerStatusException`, before the store is asked, when the service could not credit the coins.
class StartPurchaseUseCase final : public UseCaseOver<IStartPurchaseUseCase, IPurchaseRepository> {
public:
    // Inside the initializer the parameter hides the member of the same name, so the argument is
    // what gets moved.
    StartPurchaseUseCase(std::shared_ptr<IPurchaseRepository> purchases, std::shared_ptr<ISystemRepository> system)
        : UseCaseOver(std::move(purchases)), system(std::move(system)) {}
    Observable<api::SelvikProduct> Execute(api::SelvikProduct product) override;

private:
    // `Execute` calls through this without a null check, so it must be given a real repository.
    const std::shared_ptr<ISystemRepository> system;
};

// `SettlePurchase` confirms the purchase from this stream's value handler, so a failure here
// leaves the purchase unconfirmed.
class SendReceiptUseCase final
    : public RepositoryCall<ISendReceiptUseCase, IPurchaseRepository, &IPurchaseRepository::SendReceipt> {
    using RepositoryCall::RepositoryCall;
};

// `FindUnsettledPurchase` asks this first, and takes a stream that ends without a value to mean
// that nothing is marked.
class CheckUnSendReceiptUseCase final : public UseCaseOver<ICheckUnSendReceiptUseCase, IPurchaseRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<StoreProduct> Execute(Unit) override;
};

// `FindUnsettledPurchase` races this against a three-second timer that yields a null product, so
// the wait ends even if the store delivers nothing.
class CheckRestoreUseCase final : public UseCaseOver<ICheckRestoreUseCase, IPurchaseRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<StoreProduct> Execute(Unit) override;
};

// `SettlePurchase` calls this after the receipt was sent, and skips it if the product has
// meanwhile got a newer receipt.
class CompletePurchaseUseCase final : public UseCaseOver<ICompletePurchaseUseCase, IPurchaseRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Unit Execute(std::string storeProductId) override;
};

// Returns the product itself and not a stream.
class FindProductBySelvikProductUseCase final
    : public RepositoryCall<IFindProductBySelvikProductUseCase, IPurchaseRepository,
                            &IPurchaseRepository::FindProductBySelvikProduct> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
