/*
 * Checks how a saved session turns a lifetime text into an expiry, when its token asks to be
 * refreshed, and how point balances reach a subscriber. The session tests set the server time
 * first, because an expiry is that time plus the saved duration. The balance test subscribes
 * before it saves, so its record holds the starting value and what follows.
 */
#include <gtest/gtest.h>

#include "core/time/server_time.h"
#include "platform/base/iso8601.h"
#include "platform/device/preferences.h"
#include "service/coins/point_balance.h"
#include "service/session/user_session_cache.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

void SetServerTime(const char* time) {
    Clock::TakeOver(Clock::UtcNow());
    ServerTime::SetTime(ParseIso8601(time).value());
}

TEST(UserSessionCache, StoresTheExpiryAndRefreshesInItsLastThreeMinutes) {
    SetServerTime("2023-05-31T13:00:00Z");
    UserSessionCache::SaveSelvikToken("access", "refresh", "3600s");
    Preferences::Load();
    EXPECT_EQ(Preferences::GetString("VALID_DURATION"), "05/31/2023 14:00:00");

    const auto token = UserSessionCache::GetSelvikToken();
    EXPECT_FALSE(token.IsEmpty());
    // Of the 3600 s, 57 * 60 = 3420 s are now gone and 180 s are left. Exactly three minutes is
    // not yet time to refresh; one millisecond less is.
    Clock::Advance(57 * 60);
    EXPECT_FALSE(token.ShouldAccessTokenRefresh());
    Clock::Advance(0.001);
    EXPECT_TRUE(token.ShouldAccessTokenRefresh());

    UserSessionCache::RemoveRefreshToken();
    EXPECT_TRUE(UserSessionCache::GetSelvikToken().IsEmpty());
}

TEST(UserSessionCache, WhatCannotBeReadIsNoExpiry) {
    SetServerTime("2023-05-31T13:00:00.5Z");
    UserSessionCache::SaveSelvikToken("access", "refresh", "1.5s");
    EXPECT_EQ(UserSessionCache::GetValidDuration(), "05/31/2023 13:00:02");

    // The good expiry saved above is still stored on the first pass, so the empty result also
    // shows that an unreadable duration replaces it.
    for (const char* duration : {"", "s", "1,5s", "10m", "nans", "1e300s"}) {
        UserSessionCache::SaveSelvikToken("access", "refresh", duration);
        EXPECT_EQ(UserSessionCache::GetValidDuration(), "") << duration;
    }
    for (const char* expiry : {"", "3600s", "13/31/2023 14:00:00", "02/30/2023 14:00:00"}) {
        const SelvikToken token("access", "refresh", expiry);
        EXPECT_TRUE(token.IsEmpty() && !token.ShouldAccessTokenRefresh()) << expiry;
    }
}

TEST(PointBalanceCache, TellsOfEverySaveUntilLogout) {
    const StreamRecord seen(PointBalanceCache::Instance().PointBalanceProperty().Map(
        [](const auto& balance) { return balance ? std::to_string(balance->Usable()) : "none"; }));
    for (int i = 0; i < 2; ++i) PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map({.Pending = 5}));
    PointBalanceCache::Clear();
    EXPECT_FALSE(PointBalanceCache::Instance().PointBalanceProperty().Get());
    // A balance saved after Clear() does not reach the earlier subscription, so its text stops at
    // the second -5. Equal saves are both passed on.
    PointBalanceCache::Instance().SavePointBalance({7});
    EXPECT_EQ(seen.text, "none -5 -5");
}

}  // namespace
}  // namespace selvik
