/*
 * Signs the user in and out and clears what the device keeps of them. A login removes the old
 * tokens, sends the form, stores the token of the reply, starts the push manager and ends with the
 * user's latest info. A logout goes through the separate caches one by one and also deletes the
 * preferences.
 */
#include "shell/account/login_repository.h"

#include "core/download/asset_download_manager.h"
#include "platform/base/log.h"
#include "platform/device/preferences.h"
#include "platform/social/twitter_sign_in.h"
#include "service/analytics/analytics.h"
#include "service/clients/user_service_api_client.h"
#include "service/coins/point_balance.h"
#include "service/coins/purchase_manager.h"
#include "shell/notifications/notification_setting.h"
#include "shell/notifications/push_notification_manager.h"
#include "shell/voice_check/voice_check_repository.h"

namespace selvik {

Observable<api::SelvikSession> LoginRepository::Login(LoginForm form) {
    return APICommon::CreateApiObservable(UserServiceApiClient::Login, form.MailAddress, form.Password);
}

void LoginRepository::RemoveToken() {
    APICommon::ClearAccessToken();
    UserSessionCache::RemoveAccessToken();
    UserSessionCache::RemoveRefreshToken();
    UserSessionCache::RemoveValidDuration();
    Preferences::Save();
}

void LoginRepository::DeleteAllCacheData() {
    APICommon::ClearAccessToken();
    SelvikProductListCache::Clear();
    NotificationSettingCache::Clear();
    PointBalanceCache::Clear();
    UserCache::Clear();
    Analytics::ForgetUser();
    // The next user of this device must not inherit the social account.
    TwitterSignIn::LogOut();
    Preferences::DeleteAll();
    VoiceVolumeCheckResultCache::Clear();
    IAPurchaseMobileManager::Clear();
    // A file that will not go must not keep the user signed in.
    Guarded("clearing the downloads", AssetDownloadManager::ClearCache);
}

Observable<> LoginUseCase::Execute(LoginForm form) {
    // Runs as soon as `Execute` is called, not on subscription, so the old tokens go even if the
    // returned stream is left unused.
    repository->RemoveToken();
    return repository->Login(std::move(form))
        .FlatMap([login = repository, userInfo = userInfoRepository](const api::SelvikSession& session) {
            // `value()` throws when the session carries no token, so nothing is stored and the
            // steps below are skipped. Storing comes first, so that those steps run with the new
            // login in place.
            login->SaveToken(session.Token.value());
            PushNotifacationManager::Instance().Initialize();
            return userInfo->GetLatestInfo();
        });
}

}  // namespace selvik
