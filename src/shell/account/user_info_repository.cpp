/*
 * Sends the requests that concern the signed-in user and writes each reply into the caches before
 * subscribers hear of it. Every repository method pairs one client call with a store function, run
 * as the stream's `Map` step. Because of that, a failed request leaves the caches alone, and a
 * subscriber that reads a cache finds the new state.
 */
#include "shell/account/user_info_repository.h"

#include "service/clients/user_service_api_client.h"
#include "service/pricing/user_pricing.h"
#include "service/session/user_session_cache.h"
#include "shell/main/announce.h"
#include "shell/notifications/notification_setting.h"

namespace selvik {
namespace {

using APICommon::CreateApiObservable;

// Returns the mapped user so that it can serve directly as the `Map` step of an
// `Observable<User>`. `StoreLatestInfo` calls it for the cache update alone and ignores the
// result.
User StoreUser(const api::SelvikUser& reply) {
    const auto user = UserMapper::Map(reply);
    UserCache::Instance().UpdateUser(user);
    return user;
}

void StoreSetting(const api::SelvikNotificationSetting& reply) {
    NotificationSettingCache::Instance().UpdateNotificationSetting(NotificationSettingMapper::Map(reply));
}

/// The service leaves `enabled` out when it is off, so only a reply without a body leaves the cached setting alone.
void StoreSettingIfCarried(const std::optional<api::SelvikNotificationSetting>& reply) {
    if (reply) StoreSetting(*reply);
}

/// What the reply leaves out stays as it was.
void StoreLatestInfo(const api::SelvikLatestInfo& info) {
    if (info.PointBalance) PointBalanceCache::Instance().SavePointBalance(PointBalanceMapper::Map(*info.PointBalance));
    // Handed over without a test, unlike the balance, the user and the setting, so any handling of
    // a missing time lies in `SetPublishTime`.
    Announce::SetPublishTime(info.AnnouncePublishTime);
    if (info.User) StoreUser(*info.User);
    if (info.NotificationSetting) StoreSetting(*info.NotificationSetting);
    UserPricingCache::Instance().SetUserPricingEvents(UserPricingMapper::MapPricingEventIds(info.UserPricingEventIds));
}

}  // namespace

User UserMapper::Map(const api::SelvikUser& user) {
    // A field that the service leaves out becomes an empty string, so a `User` cannot tell a
    // missing nickname from a blank one.
    return {.SelvikId = user.SelvikId.value_or(""),
            .Email = user.Email.value_or(""),
            .Nickname = user.Nickname.value_or(""),
            .NicknameKana = user.NicknameKana.value_or(""),
            .IconUrlSmall = user.IconUrlSmall.value_or(""),
            .IconUrlLarge = user.IconUrlLarge.value_or("")};
}

// Missing parts are handed over as empty strings instead of being skipped. A caller that cannot do
// without the access token has to check it first, as `ResetPassword` does.
void StoreToken(const api::SelvikToken& token) {
    UserSessionCache::SaveSelvikToken(token.AccessToken.value_or(""), token.RefreshToken.value_or(""),
                                      token.ValidDuration.value_or(""));
}

Observable<> UserInfoRepository::GetLatestInfo() {
    return CreateApiObservable(UserServiceApiClient::GetLatestInfo).Map(StoreLatestInfo);
}

Observable<User> UserInfoRepository::UpdateUserNickName(std::string nickName, std::string nickNameKana) {
    return CreateApiObservable(UserServiceApiClient::UpdateUserNickName, nickName, nickNameKana).Map(StoreUser);
}

Observable<User> UserInfoRepository::UpdateUserImage(std::optional<std::string> imageUrl) {
    return CreateApiObservable(UserServiceApiClient::UpdateUserImage, imageUrl).Map(StoreUser);
}

Observable<> UserInfoRepository::UpdateRegistrationToken(std::string token) {
    return CreateApiObservable(UserServiceApiClient::UpdateNotificationRegistrationToken, token)
        .Map(StoreSettingIfCarried);
}

Observable<> UserInfoRepository::SetNotificationEnabled(bool enabled) {
    return CreateApiObservable(UserServiceApiClient::SetNotificationEnabled, enabled).Map(StoreSettingIfCarried);
}

Observable<> UserInfoRepository::ResetPassword(std::string password, std::string passwordForCheck) {
    return CreateApiObservable(UserServiceApiClient::UpdatePassword, password, passwordForCheck)
        .Map([](const api::SelvikSession& session) {
            // Both `value()` calls throw on a missing part before anything is set or stored, so a
            // reply without an access token leaves the current login as it was.
            const auto& token = session.Token.value();
            APICommon::SetAccessToken(token.AccessToken.value());
            StoreToken(token);
        });
}

}  // namespace selvik
