#pragma once

#include <optional>
#include <string>

#include "platform/social/twitter_sign_in.h"
#include "platform/streams/observable.h"
#include "service/session/user.h"
#include "service/wiring/use_case.h"
#include "shell/account/user_info_repository.h"

namespace selvik {

/// The social account whose picture becomes the user's icon.
class ITwitterRepository {
public:
    virtual ~ITwitterRepository() = default;

    /// Signs in, or takes the account that is signed in already. Fails with a `SelvikException` whose message tells
    /// the user whether the sign-in was cancelled or failed.
    virtual Observable<> LogIn() = 0;
    /// The address of the signed-in account's larger picture. Fails with a `SelvikException` when there is none to
    /// be had, so that nothing empty is ever stored as the icon. Credentials that the provider refuses are forgotten.
    virtual Observable<std::string> GetProfileImageURL() = 0;
    virtual void LogOut() = 0;
};

class TwitterRepository final : public ITwitterRepository {
public:
    static constexpr const char* CANCELLED_MESSAGE = "Twitterのログインをキャンセルしました。";
    static constexpr const char* FAILED_MESSAGE = "Twitterのログインに失敗しました。";
    static constexpr const char* NO_IMAGE_MESSAGE =
        "Twitterのプロフィール画像を取得できませんでした。\n時間をおいてもう一度お試しください。";

    TwitterRepository() { TwitterSignIn::Initialize(); }

    Observable<> LogIn() override;
    Observable<std::string> GetProfileImageURL() override;
    void LogOut() override { TwitterSignIn::LogOut(); }

    /// "…_normal.png" names the smallest size of a picture; "…_400x400.png" the one that an icon wants.
    static std::string LargerPicture(std::string address);

private:
    /// The client that `LogIn` has set up with the account's credentials, shared with the streams, which may outlive
    /// the repository.
    struct Account {
        std::optional<TwitterApiClient> client;
        std::int64_t userId = 0;
    };

    static void OnLogIn(Account& account, const TwitterSession& session);
    static Task<std::string> FetchUserInfo(std::shared_ptr<Account> account);

    std::shared_ptr<Account> account = std::make_shared<Account>();
};

class LogInTwitterUseCase final
    : public RepositoryCall<IUseCase<Unit, Observable<>>, ITwitterRepository, &ITwitterRepository::LogIn> {
    using RepositoryCall::RepositoryCall;
};

/// The signed-in account's picture, stored as the user's icon.
class UploadProfileImageUseCase final : public IUseCase<Unit, Observable<User>> {
public:
    UploadProfileImageUseCase(std::shared_ptr<ITwitterRepository> twitter,
                              std::shared_ptr<IUserInfoRepository> userInfo)
        : twitterRepository(std::move(twitter)), userInfoRepository(std::move(userInfo)) {}

    Observable<User> Execute(Unit) override;

private:
    std::shared_ptr<ITwitterRepository> twitterRepository;
    std::shared_ptr<IUserInfoRepository> userInfoRepository;
};

/// Signs out of the account and removes the icon, whether or not an account was signed in.
class LogoutTwitterUseCase final : public IUseCase<Unit, Observable<User>> {
public:
    LogoutTwitterUseCase(std::shared_ptr<ITwitterRepository> twitter, std::shared_ptr<IUserInfoRepository> userInfo)
        : twitterRepository(std::move(twitter)), userInfoRepository(std::move(userInfo)) {}

    Observable<User> Execute(Unit) override;

private:
    std::shared_ptr<ITwitterRepository> twitterRepository;
    std::shared_ptr<IUserInfoRepository> userInfoRepository;
};

}  // namespace selvik
