#pragma once

#include "api/models/account.h"
#include "service/session/user_session_cache.h"
#include "shell/account/user_info_repository.h"

namespace selvik {

struct LoginForm {
    std::string MailAddress;
    std::string Password;
};

/// The stored login.
class ILoginRepository {
public:
    virtual ~ILoginRepository() = default;

    virtual Observable<api::SelvikSession> Login(LoginForm form) = 0;
    virtual void SaveToken(const api::SelvikToken& token) = 0;
    virtual void RemoveToken() = 0;
    virtual SelvikToken GetToken() = 0;
    /// Logs out: leaves no trace of the user on the device.
    virtual void DeleteAllCacheData() = 0;
};

class LoginRepository final : public ILoginRepository {
public:
    Observable<api::SelvikSession> Login(LoginForm form) override;
    void SaveToken(const api::SelvikToken& token) override { StoreToken(token); }
    void RemoveToken() override;
    SelvikToken GetToken() override { return UserSessionCache::GetSelvikToken(); }
    void DeleteAllCacheData() override;
};

class ILoginUseCase : public IUseCase<LoginForm, Observable<>> {};

/// Signs in and loads the user's latest info. It signs out first, so that a failed attempt leaves no login behind.
class LoginUseCase final : public UseCaseOver<ILoginUseCase, ILoginRepository> {
public:
    LoginUseCase(std::shared_ptr<ILoginRepository> login, std::shared_ptr<IUserInfoRepository> userInfo)
        : UseCaseOver(std::move(login)), userInfoRepository(std::move(userInfo)) {}
    Observable<> Execute(LoginForm form) override;

private:
    const std::shared_ptr<IUserInfoRepository> userInfoRepository;
};

class LogoutUseCase final
    : public RepositoryCall<IUseCase<Unit, void>, ILoginRepository, &ILoginRepository::DeleteAllCacheData> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
