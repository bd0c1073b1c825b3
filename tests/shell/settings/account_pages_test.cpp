/*
 * Walks Fan, a simulated user, through the settings menu and the account pages behind it. Helpers
 * bring the user to a page, wheel a row into reach and fill text fields. The tests then tap,
 * answer popups and compare the result on the screen with the test server's records, the
 * preferences, the user cache and the files on disk. The menu tests cover where each row leads,
 * clearing the cache with and without success, and logout. The page tests cover the nickname, the
 * mail address and the password, first with refused input and then with input that is accepted.
 */
#include <gmock/gmock.h>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/download/asset_download_manager.h"
#include "core/download/download_asset_version_cache.h"
#include "core/popups/popup_director.h"
#include "platform/base/files.h"
#include "platform/device/preferences.h"
#include "platform/scene/search.h"
#include "platform/ui/widgets/text_field.h"
#include "service/web/web_constants.h"
#include "shell/account/login_repository.h"
#include "shell/launch/splash_scene.h"
#include "shell/main/announce.h"
#include "shell/main/user_main_page_manager.h"
#include "shell/main/user_main_scene.h"
#include "shell/profile/profile_page.h"
#include "shell/settings/account_setting_pages.h"
#include "shell/settings/change_nickname_page.h"
#include "shell/settings/setting_page.h"
#include "shell/sign_in/login_scene.h"
#include "shell/voice_check/voice_check_repository.h"
#include "support/fake_device.h"
#include "support/fan.h"

namespace selvik {
namespace {

using testing::StartsWith;

constexpr char SETTING_PAGE[] = "Page/SettingPage";

/// Wheels the page down until the element takes a tap.
void Reach(Fan& fan, const std::string& element, const char* page = SETTING_PAGE) {
    // Stops after 30 turns, so an element that never comes into reach cannot keep the loop going.
    // One that can be tapped at once gets no turn.
    for (int turn = 0; turn < 30 && !fan.CanTap(element); ++turn) fan.Wheel(page, {0, -2});
    fan.Tap(element);
}

/// The fan on the settings tab's root.
void OpenMenu(Fan& fan) {
    fan.Arrive();
    fan.Tap("設定");
    fan.WaitFor(SETTING_PAGE);
    fan.WaitFor("メニュー");
}

// Gives an empty string for zero times. It repeats whole texts, so a letter of four bytes taken 10
// times makes 40 bytes.
std::string Repeat(const std::string& text, int times) {
    std::string repeated;
    for (int time = 0; time < times; ++time) repeated += text;
    return repeated;
}

// Puts the text straight into the field, replacing what was there, once the element is on screen.
void SetField(Fan& fan, const std::string& name, const std::string& text) {
    fan.WaitFor(name).GetComponent<TextField>()->SetText(text);
}

TEST(SettingMenuThreads, EachRowOpensItsPageOrItsAddressAndTheTabsOpenTheirRoots) {
    Fan fan("setting-menu");
    OpenMenu(fan);
    EXPECT_FALSE(fan.Sees("NavigationBar/Back"));
    fan.SaveAtRest("setting-menu");

    struct Page {
        const char* row;
        const char* title;
    };
    for (const auto& [row, title] : {Page{"アプリ通知設定", "アプリ通知設定"}, Page{"アカウント設定", "アカウント設定"},
                                     Page{"COIN履歴", "COIN履歴"}, Page{"通信環境テスト", "通信環境テスト"}}) {
        Reach(fan, row);
        // The row in the menu has the same text as the page's title, so the title cannot tell that
        // the page is open. The Back button can, since the menu has none.
        fan.WaitUntil(title, [&] { return fan.CanTap("NavigationBar/Back"); });
        EXPECT_TRUE(fan.Sees(title)) << row;
        fan.Tap("NavigationBar/Back");
        // The next row is looked for on the menu, so this page has to be gone first.
        fan.WaitUntilGone("NavigationBar/Back");
    }

    struct Address {
        const char* row;
        std::string url;
    };
    for (const auto& [row, url] :
         {Address{"ヘルプ", WebConstants::HELP()}, Address{"利用規約", WebConstants::TERMS()},
          Address{"プライバシーポリシー", WebConstants::PRIVACY_POLICY()},
          Address{"ライセンス", WebConstants::LICENSE()},
          Address{"お問い合わせ", "mailto:" + WebConstants::CONTACT_MAIL_ADDRESS() + "?subject="}}) {
        Reach(fan, row);
        fan.WaitUntil(row, [&] { return !FakeDevice::Current().openedUrls.empty(); });
        // Compares just the start, which leaves open what follows the subject's equals sign in the
        // mail address.
        EXPECT_THAT(FakeDevice::Current().openedUrls.back(), StartsWith(url)) << row;
        // Otherwise the next round's wait would be met at once by this address.
        FakeDevice::Current().openedUrls.clear();
    }

    // The profile tab opens its own root the first time.
    fan.Tap("プロフィール");
    fan.WaitFor("ニックネームを変更");
    // Hidden pages count too, so a second copy behind the visible one would show up here.
    EXPECT_EQ(FindComponents<ProfilePage>(Inactive::Include).size(), 1u);
    // The setting tab kept where it was.
    fan.Tap("設定");
    fan.WaitFor("メニュー");
    EXPECT_EQ(FindComponents<SettingPage>(Inactive::Include).size(), 1u);
}

TEST(SettingMenuThreads, CancelsChangeNothingAndTheCacheClearRestartsAtTheSplashWithoutDownloads) {
    Fan fan("setting-cache-clear");
    OpenMenu(fan);
    // A download leaves two traces, the file and the version noted under its name. The test
    // follows both through the cancel and through the clearing.
    const auto downloaded = AssetDownloadManager::DownloadBasePath() / "Corvi/file";
    WriteFileAtomically(downloaded, "content");
    DownloadAssetVersionCache::SetVersion("Corvi", "7");

    Reach(fan, "ログアウト");
    fan.WaitFor(SettingPage::LOGOUT_CHECK);
    fan.SaveAtRest("logout-check");
    fan.Answer(SettingPage::LOGOUT_CHECK, "キャンセル");
    Reach(fan, "キャッシュクリア");
    fan.WaitFor(SettingPage::CACHE_CLEAR_CONFIRM);
    fan.SaveAtRest("cache-clear-confirm");
    // Names the cancel button. Further down the same popup is answered without a name, and the
    // clearing goes ahead.
    fan.Answer("キャッシュクリアしますか", "キャンセル");
    EXPECT_TRUE(std::filesystem::exists(downloaded));
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("Corvi"), "7");
    // The token shows that the cancelled logout did not log the user out, and the main scene shows
    // that neither cancel led away from it.
    EXPECT_FALSE(LoginRepository().GetToken().IsEmpty());
    EXPECT_TRUE(FindComponent<UserMainSceneController>());

    Reach(fan, "キャッシュクリア");
    fan.Answer("キャッシュクリアしますか");
    fan.WaitFor(SettingPage::CACHE_CLEARED);
    EXPECT_FALSE(std::filesystem::exists(downloaded));
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("Corvi"), "");
    fan.SaveAtRest("cache-cleared");
    fan.Answer("起動画面に戻ります");
    fan.WaitUntil("the splash", [] { return FindComponent<SplashSceneController>() != nullptr; });
    // Clearing the cache restarts the app but is no logout, so the token must outlive it.
    EXPECT_FALSE(LoginRepository().GetToken().IsEmpty());
}

/// Holds this thread to the files' permissions, as if it were not root, while it lives.
class WithoutOverridingPermissions {
public:
    // Takes the three capabilities out of the effective set and leaves the permitted set alone.
    // That is what allows the destructor to raise them again.
    WithoutOverridingPermissions() {
        syscall(SYS_capget, &header, saved);
        __user_cap_data_struct reduced[2] = {saved[0], saved[1]};
        // These are capabilities 1, 2 and 3, and the first element holds 0 to 31, so clearing bits
        // there is enough. With any of them in force, root could pass over the permissions that
        // the test sets.
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[0].effective &= ~(1u << capability);
        syscall(SYS_capset, &header, reduced);
    }
    // Puts back the sets as they were read at the start, so the object must end on the thread that
    // made it.
    ~WithoutOverridingPermissions() { syscall(SYS_capset, &header, saved); }

private:
    // Process id 0 means the calling thread, so threads already running keep their capabilities.
    // Version 3 spreads each set over two 32-bit halves, hence the arrays of two.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved[2]{};
};

TEST(SettingMenuThreads, ACacheClearThatCannotDeleteSaysSoAndStillDownloadsAgain) {
    namespace fs = std::filesystem;
    Fan fan("setting-cache-stuck");
    OpenMenu(fan);
    const auto folder = AssetDownloadManager::DownloadBasePath() / "Corvi";
    WriteFileAtomically(folder / "file", "content");
    DownloadAssetVersionCache::SetVersion("Corvi", "7");
    // Deleting a file takes write permission on its folder, not on the file. Without it the folder
    // can still be listed and entered, but the file in it cannot be removed.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);

    Reach(fan, "キャッシュクリア");
    {
        // Lives until the failure message is up, so the attempt to delete falls within its life.
        // Without it a test run as root would delete the file and see no failure.
        const WithoutOverridingPermissions asAnyone;
        fan.Answer("キャッシュクリアしますか");
        fan.WaitFor(SettingPage::CACHE_CLEAR_FAILED);
    }
    // Gives the folder its write permission back, so that it can be deleted later.
    fs::permissions(folder, fs::perms::owner_all);
    EXPECT_TRUE(fs::exists(folder / "file"));
    // The file is still there but its version is forgotten, and so the asset counts as not
    // downloaded.
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("Corvi"), "");
    fan.SaveAtRest("cache-clear-failed");
    fan.Answer("起動画面に戻ります");
    fan.WaitUntil("the splash", [] { return FindComponent<SplashSceneController>() != nullptr; });
}

TEST(SettingMenuThreads, LogoutLeavesNothingInThePreferencesAndShowsTheLogin) {
    Fan fan("setting-logout");
    OpenMenu(fan);
    // Fills the preferences first, since finding them empty after the logout would otherwise prove
    // nothing.
    Announce::SaveAnnounceReadTime();
    DownloadAssetVersionCache::SetVersion("Corvi", "7");
    Preferences::SetBool("watched_welcome_live", true);
    VoiceCheckRepository().SetVoiceVolumeCheckResult(true);
    VoiceCheckRepository().SaveVoiceVolumeCheck(true);

    Reach(fan, "ログアウト");
    fan.Answer(SettingPage::LOGOUT_CHECK, "ログアウト");
    fan.WaitUntil("the login", [] { return FindComponent<UserLoginSceneController>() != nullptr; });
    // The login can appear while the main scene is still there, so its end is awaited separately.
    fan.WaitUntil("the main scene to go", [] { return FindComponent<UserMainSceneController>() == nullptr; });
    // Loads the preferences anew, so that the checks look at what was stored.
    Preferences::Load();
    EXPECT_TRUE(LoginRepository().GetToken().IsEmpty());
    EXPECT_FALSE(Preferences::Has("announce_read_time") || Preferences::Has("watched_welcome_live"));
    EXPECT_FALSE(VoiceCheckRepository().IsSucceededVoiceVolumeCheck() ||
                 VoiceCheckRepository().IsEverSucceededVoiceVolumeCheck());
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("Corvi"), "");
    // The user's data must also leave memory, or the next user to log in could be shown it.
    EXPECT_FALSE(UserCache::Instance().UserProperty().Get());
    fan.SaveAtRest("after-logout");
}

/// The fan on the nickname page, which the profile page leads to.
void OpenNickname(Fan& fan) {
    fan.Arrive();
    fan.Tap("プロフィール");
    // As the user does: from the profile page, once the tab has shown it.
    fan.WaitFor("ニックネームを変更");
    fan.Tap("ニックネームを変更");
    // The button just tapped has one letter more, を, than this title, so the wait cannot be met by
    // the profile page.
    fan.WaitFor("ニックネーム変更");
}

TEST(AccountPagesThreads, TheNicknameChecksComeInOrderAndOnlyAGoodPairIsSent) {
    Fan fan("nickname-checks");
    OpenNickname(fan);
    EXPECT_EQ(fan.WaitFor("Nickname").GetComponent<TextField>()->Text(), sample::NICKNAME);
    fan.SaveAtRest("nickname-page");

    // Exactly at the limit: ほしの six times and ほし once make 20 letters. One more letter, as in the
    // cases below, makes 21.
    const std::string twenty = "ほしのほしのほしのほしのほしのほしのほし";
    const std::string emoji = "\xF0\x9F\x8C\x9F";
    const std::string notBasicPlane = "\xF0\xA0\x80\x8B";  // a CJK letter beyond the basic plane
    const std::string refusedEmoji = "有効なテキストを入力してください\n※絵文字は無効になります";
    struct Case {
        std::string nickname, reading, message;
    };
    for (const auto& [nickname, reading, message] : {
             // The order of the checks shows where a pair has two faults. Here the reading has 21
             // letters, but the empty nickname is reported. In the last case the nickname is too
             // long and also has refused letters, and the length is reported.
             Case{"", twenty + "し", "ニックネームを入力してください"},
             Case{twenty + "a", "ほし", "ニックネームは20文字以内で作成してください"},
             Case{"ほし", "", "ニックネーム(ふりがな)を入力してください"},
             Case{"ほし", twenty + "x", "ニックネーム(ふりがな)は20文字以内で作成してください"},
             Case{"ほし" + emoji, "ほし", refusedEmoji},
             Case{"ほし", "ほし" + notBasicPlane, refusedEmoji},
             // Each letter beyond the basic plane is two units: ten are short enough but refused, eleven too long.
             Case{Repeat(notBasicPlane, 10), "ほし", refusedEmoji},
             Case{Repeat(notBasicPlane, 11), "ほし", "ニックネームは20文字以内で作成してください"},
         }) {
        // Both fields are set in each round, so nothing is left over from the pair before.
        SetField(fan, "Nickname", nickname);
        SetField(fan, "Furigana", reading);
        fan.server.ClearRequests();
        fan.Tap("変更する");
        fan.WaitUntil(message, [&] { return fan.SeesTextContaining(message); });
        if (message == "ニックネームを入力してください") fan.SaveAtRest("nickname-refused");
        fan.Answer(message);
        // One message for the first fault only.
        EXPECT_FALSE(PopupDirector::Instance().IsShowPopup()) << nickname;
        // The app refuses these pairs by itself, before any request for an update goes out.
        EXPECT_TRUE(fan.server.RequestedPaths("/v1/user/update").empty()) << nickname;
    }

    // The longest nickname allowed, so the limit of 20 is tested from both sides.
    SetField(fan, "Nickname", twenty);
    SetField(fan, "Furigana", "ほしの");
    fan.Tap("変更する");
    fan.WaitFor(ChangeNicknamePage::CHANGED);
    fan.SaveAtRest("nickname-changed");
    fan.Answer(ChangeNicknamePage::CHANGED);
    EXPECT_EQ(fan.server.Account()["nickname"], twenty);
    // The server and the user cache must agree, because the profile page takes its names from the
    // cache.
    EXPECT_EQ(UserCache::Instance().UserProperty().Get()->Nickname, twenty);
    // The profile page below shows the new names, which it heard of through the user cache.
    fan.Tap("NavigationBar/Back");
    fan.WaitFor(twenty);
    EXPECT_TRUE(fan.Sees("ほしの"));
}

TEST(AccountPagesThreads, TheMailAddressChangeSendsItsMailAndAServiceRefusalKeepsTheText) {
    Fan fan("mail-change");
    OpenMenu(fan);
    Reach(fan, "アカウント設定");
    fan.WaitFor("アカウント設定");
    fan.SaveAtRest("account-setting");
    fan.Tap("メールアドレス変更");
    fan.WaitFor("Mail");
    fan.SaveAtRest("mail-change");

    SetField(fan, "Mail", "not an address");
    fan.Tap("変更のご案内を送る");
    fan.Answer("エラー");
    // The refused text stays in the field for the user to correct, and no mail has gone out for
    // it.
    EXPECT_EQ(fan.WaitFor("Mail").GetComponent<TextField>()->Text(), "not an address");
    EXPECT_TRUE(fan.server.Outbox().empty());

    SetField(fan, "Mail", "new-fan@selvik.example");
    fan.Tap("変更のご案内を送る");
    fan.WaitFor(MailAddressChangePage::CHANGED);
    fan.SaveAtRest("mail-change-sent");
    fan.Answer(MailAddressChangePage::CHANGED);
    const auto outbox = fan.server.Outbox();
    // Exactly one mail, so the refused attempt added none. The test must stop here if the outbox
    // is empty, since front needs an element.
    ASSERT_EQ(outbox.size(), 1u);
    EXPECT_EQ(outbox.front().to, "new-fan@selvik.example");
}

TEST(AccountPagesThreads, TheNewPasswordLogsInAndAMismatchIsRefusedByTheService) {
    Fan fan("password-change");
    OpenMenu(fan);
    Reach(fan, "アカウント設定");
    fan.Tap("パスワード変更");
    fan.WaitFor("Confirmation");
    fan.SaveAtRest("password-change");

    SetField(fan, "Password", "a-new-password");
    SetField(fan, "Confirmation", "another-password");
    fan.Tap("パスワードを変更する");
    fan.Answer("確認用のパスワードが一致しません");
    // The refusal leaves the first field filled, which is why the next step sets the confirmation
    // alone.
    EXPECT_EQ(fan.WaitFor("Password").GetComponent<TextField>()->Text(), "a-new-password");

    SetField(fan, "Confirmation", "a-new-password");
    fan.Tap("パスワードを変更する");
    fan.WaitFor(PasswordChangePage::CHANGED);
    fan.Answer(PasswordChangePage::CHANGED);
    // Logs in through the repository instead of the screen, to ask the service itself which
    // password counts. The new one must be accepted and the old one refused, as a service that
    // took both would pass the first check.
    EXPECT_NO_THROW(Await(LoginRepository().Login({sample::EMAIL, "a-new-password"})));
    EXPECT_THROW(Await(LoginRepository().Login({sample::EMAIL, DevServer::PASSWORD})), SelvikException);
}

}  // namespace
}  // namespace selvik
