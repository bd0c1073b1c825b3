/*
 * Declares the mail applications as an interface with one implementation, and wraps two of them as
 * use cases. `RepositoryCall` takes the interface method as a template argument, so
 * `Execute(address)` moves the string straight into that method on the shared repository.
 */
#pragma once

#include "platform/streams/observable.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// Asks the service to send a mail whose link finishes the matter, outside the app.
class IAccountRepository {
public:
    virtual ~IAccountRepository() = default;

    virtual Observable<> ApplyToCreateAccount(std::string emailAddress) = 0;
    virtual Observable<> ApplyToChangeEmailAddress(std::string emailAddress) = 0;
    virtual Observable<> ApplyToPasswordReset(std::string emailAddress) = 0;
};

class AccountRepository final : public IAccountRepository {
public:
    Observable<> ApplyToCreateAccount(std::string emailAddress) override;
    Observable<> ApplyToChangeEmailAddress(std::string emailAddress) override;
    Observable<> ApplyToPasswordReset(std::string emailAddress) override;
};

using IMailApplicationUseCase = IUseCase<std::string, Observable<>>;

// Names the interface's method and not the implementation's, so the call is virtual and another
// `IAccountRepository` can be put in.
class ApplyToCreateAccountUseCase final
    : public RepositoryCall<IMailApplicationUseCase, IAccountRepository, &IAccountRepository::ApplyToCreateAccount> {
    using RepositoryCall::RepositoryCall;
};

class ApplyToPasswordResetUseCase final
    : public RepositoryCall<IMailApplicationUseCase, IAccountRepository, &IAccountRepository::ApplyToPasswordReset> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
