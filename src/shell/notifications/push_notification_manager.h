#pragma once

#include "core/singletons/singleton_component.h"
#include "shell/account/user_info_repository.h"

namespace selvik {

class UpdateRegistrationTokenUseCase final
    : public RepositoryCall<IUseCase<std::string, Observable<>>, IUserInfoRepository,
                            &IUserInfoRepository::UpdateRegistrationToken> {
    using RepositoryCall::RepositoryCall;
};

/// Tells the service where to send the signed-in user's push messages.
class PushNotifacationManager final : public SingletonComponent<PushNotifacationManager> {
public:
    /// Whenever a user turns out to be signed in.
    void Initialize();

private:
    void OnTokenReceived(std::string token);

    UpdateRegistrationTokenUseCase useCase{std::make_shared<UserInfoRepository>()};
    Subscription tokens;
};

}  // namespace selvik
