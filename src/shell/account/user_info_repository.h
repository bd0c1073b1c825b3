#pragma once

#include "api/models/account.h"
#include "service/session/user.h"

namespace selvik {

struct UserMapper {
    static User Map(const api::SelvikUser& user);
};

/// Keeps the token set of a reply for later runs.
void StoreToken(const api::SelvikToken& token);

/// The service's operations on the signed-in user. Each updates the caches that its reply concerns before it emits.
class IUserInfoRepository {
public:
    virtual ~IUserInfoRepository() = default;

    /// The coins, the newest announcement's time, the user, the notification setting and the open offers.
    virtual Observable<> GetLatestInfo() = 0;
    virtual Observable<User> UpdateUserNickName(std::string nickName, std::string nickNameKana) = 0;
    /// Without an address it removes the icon.
    virtual Observable<User> UpdateUserImage(std::optional<std::string> imageUrl) = 0;
    virtual Observable<> UpdateRegistrationToken(std::string token) = 0;
    virtual Observable<> SetNotificationEnabled(bool enabled) = 0;
    /// The service issues new tokens with the new password.
    virtual Observable<> ResetPassword(std::string password, std::string passwordForCheck) = 0;
};

class UserInfoRepository final : public IUserInfoRepository {
public:
    Observable<> GetLatestInfo() override;
    Observable<User> UpdateUserNickName(std::string nickName, std::string nickNameKana) override;
    Observable<User> UpdateUserImage(std::optional<std::string> imageUrl) override;
    Observable<> UpdateRegistrationToken(std::string token) override;
    Observable<> SetNotificationEnabled(bool enabled) override;
    Observable<> ResetPassword(std::string password, std::string passwordForCheck) override;
};

class GetLatestInfoUseCase final
    : public RepositoryCall<IUseCase<Unit, Observable<>>, IUserInfoRepository, &IUserInfoRepository::GetLatestInfo> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
