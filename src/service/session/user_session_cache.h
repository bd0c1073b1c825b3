#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/base/clock.h"

namespace selvik {

/// The stored token set. The reply that carries one is `api::SelvikToken`.
struct SelvikToken {
    /// An expiry that cannot be read is none.
    SelvikToken(std::string accessToken, std::string refreshToken, std::string_view expiry);

    /// Nobody is signed in.
    bool IsEmpty() const { return AccessToken.empty() || RefreshToken.empty() || !ValidDuration; }
    bool ShouldAccessTokenRefresh() const;

    std::string AccessToken;
    std::string RefreshToken;
    /// When the access token expires, by the server's clock.
    std::optional<DateTime> ValidDuration;
};

/// Keeps the token set in the preferences. What is missing reads as empty.
namespace UserSessionCache {

/// `validDuration` counts from now, such as "3600s". It also saves the preferences, which the removals do not.
void SaveSelvikToken(std::string_view accessToken, std::string_view refreshToken, std::string_view validDuration);

std::string GetAccessToken();
std::string GetRefreshToken();
std::string GetValidDuration();
SelvikToken GetSelvikToken();

void RemoveAccessToken();
void RemoveRefreshToken();
void RemoveValidDuration();

}  // namespace UserSessionCache
}  // namespace selvik
