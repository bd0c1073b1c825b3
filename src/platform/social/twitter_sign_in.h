#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/social/oauth1.h"
#include "platform/tasks/task.h"

namespace selvik {

/// What the provider issues to the app for one account. Both are secrets: they are held in memory only, never
/// logged and never written, so a restart asks the user to sign in again.
struct TwitterAuthToken {
    std::string token;
    std::string secret;
};

/// The signed-in account.
struct TwitterSession {
    std::int64_t userId = 0;
    std::string userName;
    TwitterAuthToken authToken;
};

/// Signing in to the social network. On the desktop the provider's authorisation page opens in the user's browser
/// (`Device::OpenUrl`), which the provider sends back to a loopback address of this app at the end. The signed-in
/// account outlives the pages, until `LogOut`. Main thread only; the callbacks run on it too.
namespace TwitterSignIn {

/// Takes the consumer key, its secret and the provider's address from the settings. Called by every user of the
/// facility before it starts; later calls take any change of the settings.
void Initialize();

/// The app's own credentials, from the settings.
OAuth1Credentials Consumer();
/// The provider's address for `path`, such as "oauth/authorize".
std::string Url(const std::string& path);

/// The account signed in now, if any.
std::optional<TwitterSession> Session();

/// Begins a sign-in. `onSuccess` gets the account, or nothing when the user declined or the sign-in was given up
/// (another `LogIn`, or `LogOut`). `onFailure` gets what went wrong. Exactly one of them is called, once.
void LogIn(std::function<void(std::optional<TwitterSession>)> onSuccess,
           std::function<void(std::string message)> onFailure);

/// Forgets the account, and gives up a sign-in under way.
void LogOut();

}  // namespace TwitterSignIn

/// Calls to the provider's REST resources, each signed for the account.
class TwitterApiClient {
public:
    /// Signs with the consumer's and the account's credentials.
    explicit TwitterApiClient(OAuth1Credentials credentials) : credentials(std::move(credentials)) {}

    /// GET of the resource "users/show" and the like, with `parameters` as its query. A failed reply is given, not
    /// thrown.
    Task<HttpReply> Get(std::string resource, HttpFields parameters) const;

private:
    OAuth1Credentials credentials;
};

}  // namespace selvik
