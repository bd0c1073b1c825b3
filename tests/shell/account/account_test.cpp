/*
 * Runs the account repositories against the scripted server and checks what each reply, a new
 * password and a logout leave in the caches and on disk. Replies pass through the repositories
 * into shared caches, which the tests then read directly. Several steps first store a value that
 * differs from the expected end state, so that the change is visible.
 */
#include <gmock/gmock.h>

#include "core/download/asset_download_manager.h"
#include "platform/base/files.h"
#include "platform/device/preferences.h"
#include "platform/device/usage_log.h"
#include "service/analytics/analytics.h"
#include "service/coins/point_balance.h"
#include "shell/account/login_repository.h"
#include "shell/main/announce.h"
#include "shell/notifications/notification_setting.h"
#include "shell/voice_check/voice_check_repository.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using AccountThread = ServiceTest;

TEST_F(AccountThread, LatestInfoUpdatesWhatItCarriesAndLeavesTheRest) {
    UserInfoRepository repository;
    EXPECT_FALSE(Announce::IsEnableBadge());
    server.SetCoins(42);
    Await(repository.GetLatestInfo());
    EXPECT_TRUE(Announce::IsEnableBadge());
    Announce::SaveAnnounceReadTime();
    EXPECT_FALSE(Announce::IsEnableBadge());

    // An empty document carries neither coins nor a notification setting, so the 42 coins and the
    // enabled setting from before must survive.
    server.Malform("/v1/user/get_latest_info", "", "{}");
    Await(repository.GetLatestInfo());
    EXPECT_EQ(UsableCoins(), 42);
    EXPECT_TRUE(NotificationSettingCache::Instance().GetNotificationSetting().Enabled);

    // A reply without a body says nothing of the setting; one without "enabled" says that it is off.
    for (const auto& [reply, isOn] : {std::pair{"", true}, {"{}", false}}) {
        server.Malform("/v1/user/update_notification_setting", "", reply);
        Await(repository.UpdateRegistrationToken("push"));
        EXPECT_EQ(NotificationSettingCache::Instance().GetNotificationSetting().Enabled, isOn) << reply;
    }
    // Turned on first, so that the "off" checked below can only come from the second call.
    Await(repository.SetNotificationEnabled(true));
    server.Malform("/v1/user/update_notification_setting", "", "{}");
    Await(repository.SetNotificationEnabled(false));
    EXPECT_FALSE(NotificationSettingCache::Instance().GetNotificationSetting().Enabled);

    Await(repository.UpdateUserNickName("星", "ほし"));
    EXPECT_EQ(UserCache::Instance().UserProperty().Get()->Nickname, "星");
}

TEST_F(AccountThread, ANewPasswordsTokensServeTheNextCall) {
    const auto before = UserSessionCache::GetRefreshToken();
    Await(UserInfoRepository().ResetPassword("another-password", "another-password"));
    server.ClearRequests();
    Await(UserInfoRepository().GetLatestInfo());
    EXPECT_NE(UserSessionCache::GetRefreshToken(), before);
    // Exactly one request means that the new token was accepted at once, with no refresh and no
    // retry.
    EXPECT_THAT(server.Requests(), testing::SizeIs(1));
}

TEST_F(AccountThread, LogoutLeavesNothingEvenAfterARestart) {
    // Puts a file into the download folder, so that the folder exists and its removal can be seen.
    WriteFileAtomically(AssetDownloadManager::DownloadBasePath() / "Corvi/file", "content");
    Announce::SaveAnnounceReadTime();
    VoiceCheckRepository voiceCheck;
    voiceCheck.SaveVoiceVolumeCheck(true);
    voiceCheck.SetVoiceVolumeCheckResult(true);
    Analytics::LogLoginSucceeded();
    LogoutUseCase(std::make_shared<LoginRepository>()).Execute({});
    // Logged after the logout, so its user_id must be empty although a login was logged before.
    // The flush has to come before the file is read.
    Analytics::LogGoToHome();
    UsageLog::Flush();
    EXPECT_THAT(*ReadFile(UsageLog::File()), testing::HasSubstr(R"("user_id":"","event":"gotohome")"));
    // Reads the preferences again as a restart would, so a value cleared only in memory would come
    // back and fail the checks below.
    Preferences::Load();
    EXPECT_TRUE(LoginRepository().GetToken().IsEmpty());
    EXPECT_FALSE(Preferences::Has("announce_read_time") || UserCache::Instance().UserProperty().Get());
    EXPECT_FALSE(std::filesystem::exists(AssetDownloadManager::DownloadBasePath()));
    EXPECT_FALSE(voiceCheck.IsEverSucceededVoiceVolumeCheck() || voiceCheck.IsSucceededVoiceVolumeCheck());
    // Without a token the next call ends in 401 instead of signing in again.
    EXPECT_EQ(FailureOf(UserInfoRepository().GetLatestInfo()).HttpStatusCode, 401);
}

}  // namespace

}  // namespace selvik
