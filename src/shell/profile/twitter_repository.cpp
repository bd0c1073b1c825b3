#include "shell/profile/twitter_repository.h"

#include <nlohmann/json.hpp>

#include "platform/base/json.h"
#include "platform/base/log.h"
#include "service/errors/selvik_exception.h"

namespace selvik {

void TwitterRepository::OnLogIn(Account& account, const TwitterSession& session) {
    OAuth1Credentials credentials = TwitterSignIn::Consumer();
    credentials.token = session.authToken.token;
    credentials.tokenSecret = session.authToken.secret;
    account.client.emplace(std::move(credentials));
    account.userId = session.userId;
}

Observable<> TwitterRepository::LogIn() {
    return Observable<>::Create([account = account](const Observer<Unit>& observer) {
        if (const auto session = TwitterSignIn::Session()) {
            OnLogIn(*account, *session);
            observer.Emit({});
            observer.Complete();
            return;
        }
        TwitterSignIn::LogIn(
            [account, observer](const std::optional<TwitterSession>& session) {
                if (!session) return observer.Fail(SelvikException("session is null", CANCELLED_MESSAGE));
                OnLogIn(*account, *session);
                observer.Emit({});
                observer.Complete();
            },
            [observer](const std::string& message) {
                Log::Warning("The social sign-in failed: " + message);
                observer.Fail(SelvikException(message, FAILED_MESSAGE));
            });
    });
}

std::string TwitterRepository::LargerPicture(std::string address) {
    if (const auto at = address.find("_normal"); at != std::string::npos) address.replace(at, 7, "_400x400");
    return address;
}

Task<std::string> TwitterRepository::FetchUserInfo(std::shared_ptr<Account> account) {
    if (!account->client) throw SelvikException("no account is signed in", NO_IMAGE_MESSAGE);
    const HttpReply reply = co_await account->client->Get("users/show", {{"user_id", std::to_string(account->userId)}});
    // A refused signature means that the account's credentials are no longer good: the next link signs in afresh
    // instead of trying them for ever.
    if (reply.status == 401) TwitterSignIn::LogOut();
    if (reply.Failed()) throw SelvikException("users/show: " + reply.ErrorText(), NO_IMAGE_MESSAGE);
    std::string address;
    try {
        const auto body = ParseJson(reply.body);
        if (body.is_object() && body.contains("profile_image_url_https") && body["profile_image_url_https"].is_string())
            address = body["profile_image_url_https"].get<std::string>();
    } catch (const std::exception& error) {
        throw SelvikException(std::string("users/show: ") + error.what(), NO_IMAGE_MESSAGE);
    }
    if (address.empty()) throw SelvikException("users/show: no profile_image_url_https", NO_IMAGE_MESSAGE);
    co_return LargerPicture(std::move(address));
}

Observable<std::string> TwitterRepository::GetProfileImageURL() {
    return Observable<std::string>::FromRoutine([account = account] { return FetchUserInfo(account); });
}

Observable<User> UploadProfileImageUseCase::Execute(Unit) {
    return twitterRepository->GetProfileImageURL().FlatMap(
        [userInfo = userInfoRepository](const std::string& address) { return userInfo->UpdateUserImage(address); });
}

Observable<User> LogoutTwitterUseCase::Execute(Unit) {
    return Observable<Unit>::Create([twitter = twitterRepository](const Observer<Unit>& observer) {
               twitter->LogOut();
               observer.Emit({});
               observer.Complete();
           })
        .FlatMap([userInfo = userInfoRepository] { return userInfo->UpdateUserImage(std::nullopt); });
}

}  // namespace selvik
