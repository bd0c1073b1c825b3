/*
 * Persists the access token, the refresh token and the expiry in the preferences and reads them
 * back as a `SelvikToken`. The lifetime that comes with a token is turned into a point in time on
 * saving, so that it still means the same after a restart. `ExpiryAfter` writes that time as text
 * and `ParseExpiry` reads it, so the two must change together.
 */
#include "service/session/user_session_cache.h"

#include <charconv>
#include <cmath>

#include <fmt/format.h>

#include "core/time/server_time.h"
#include "platform/base/iso8601.h"
#include "platform/device/preferences.h"

namespace selvik {
namespace {

using namespace std::chrono;

constexpr char ACCESS_TOKEN[] = "ACCESS_TOKEN";
constexpr char REFRESH_TOKEN[] = "REFRESH_TOKEN";
constexpr char VALID_DURATION[] = "VALID_DURATION";

constexpr std::string_view EXPIRY_FORM = "MM/dd/yyyy HH:mm:ss";
constexpr minutes REFRESH_MARGIN{3};
/// About 3,000 years, so that the expiry has a four-digit year.
constexpr double MAX_VALID_SECONDS = 1e11;

// "3600s" saved at 12:00:00 gives 13:00:00 of that day. Text that is not wholly a number gives an
// empty string, which `ParseExpiry` reads as no expiry.
std::string ExpiryAfter(std::string_view validDuration) {
    while (validDuration.ends_with('s')) validDuration.remove_suffix(1);
    double count = 0;
    const auto [end, error] = std::from_chars(validDuration.begin(), validDuration.end(), count);
    // The negated comparison also rejects NaN, which `from_chars` accepts and which would pass a
    // plain `>=` test.
    if (error != std::errc() || end != validDuration.end() || !(std::abs(count) < MAX_VALID_SECONDS)) return "";
    return FormatDateTime(ServerTime::Now() + round<microseconds>(duration<double>(count)), EXPIRY_FORM);
}

std::optional<DateTime> ParseExpiry(std::string_view text) {
    // The exact length keeps the `substr` calls below in range; they throw when they start past
    // the end.
    if (text.size() != EXPIRY_FORM.size()) return std::nullopt;
    // Reorders "MM/dd/yyyy HH:mm:ss" to "yyyy-MM-ddTHH:mm:ss".
    return ParseIso8601(
        fmt::format("{}-{}-{}T{}", text.substr(6, 4), text.substr(0, 2), text.substr(3, 2), text.substr(11)));
}

}  // namespace

SelvikToken::SelvikToken(std::string accessToken, std::string refreshToken, std::string_view expiry)
    : AccessToken(std::move(accessToken)), RefreshToken(std::move(refreshToken)), ValidDuration(ParseExpiry(expiry)) {}

bool SelvikToken::ShouldAccessTokenRefresh() const {
    // With an expiry of 13:00:00 this turns true just after 12:57:00. Without an expiry it is
    // false, and `IsEmpty` is true instead.
    return ValidDuration && *ValidDuration - REFRESH_MARGIN < ServerTime::Now();
}

namespace UserSessionCache {

void SaveSelvikToken(std::string_view accessToken, std::string_view refreshToken, std::string_view validDuration) {
    Preferences::SetString(ACCESS_TOKEN, accessToken);
    Preferences::SetString(REFRESH_TOKEN, refreshToken);
    Preferences::SetString(VALID_DURATION, ExpiryAfter(validDuration));
    Preferences::Save();
}

std::string GetAccessToken() { return Preferences::GetString(ACCESS_TOKEN); }
std::string GetRefreshToken() { return Preferences::GetString(REFRESH_TOKEN); }
std::string GetValidDuration() { return Preferences::GetString(VALID_DURATION); }
SelvikToken GetSelvikToken() { return {GetAccessToken(), GetRefreshToken(), GetValidDuration()}; }

void RemoveAccessToken() { Preferences::Delete(ACCESS_TOKEN); }
void RemoveRefreshToken() { Preferences::Delete(REFRESH_TOKEN); }
void RemoveValidDuration() { Preferences::Delete(VALID_DURATION); }

}  // namespace UserSessionCache
}  // namespace selvik
