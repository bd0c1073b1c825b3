/*
 * Runs the app through two long journeys in its settings, each with a `Fan` that taps the screens
 * and a development server whose account, requests and mails are checked. Both are single chains
 * of steps: later checks rest on what earlier ones left, such as the changed password, the cleared
 * request list or the faked download. The helpers fill fields, scroll to rows and lead back to the
 * menu. Device, sign-in and preference state is reached through static calls and not through the
 * `Fan`, so the steps clear it where a check counts on it.
 */
#include "platform/device/settings.h"

#include <gmock/gmock.h>

#include "core/download/asset_download_manager.h"
#include "core/download/download_asset_version_cache.h"
#include "platform/base/files.h"
#include "platform/debug/debug_options_panel.h"
#include "platform/device/data_folder.h"
#include "platform/device/preferences.h"
#include "platform/http/http.h"
#include "platform/scene/search.h"
#include "platform/social/twitter_sign_in.h"
#include "platform/ui/widgets/toggle.h"
#include "realtime/connection/real_time_server_connector.h"
#include "service/session/user_session_cache.h"
#include "service/web/web_constants.h"
#include "shell/launch/splash_scene.h"
#include "shell/main/user_main_scene.h"
#include "shell/settings/account_setting_pages.h"
#include "shell/settings/change_nickname_page.h"
#include "shell/settings/coin_history_page.h"
#include "shell/settings/setting_page.h"
#include "shell/settings/streaming_scene.h"
#include "shell/sign_in/login_scene.h"
#include "shell/sign_in/registry_select_scene.h"
#include "support/fake_device.h"
#include "support/fan.h"

namespace selvik {
namespace {

using namespace testing;

// The element that the wheel turns over while a row of the menu is sought; `Reach` takes it unless
// told of another page.
constexpr char MENU[] = "Page/SettingPage";
constexpr char NEW_PASSWORD[] = "a-new-password";
constexpr char HISTORIES[] = "/v1/point/histories";
/// The key under which the session keeps its access token.
constexpr char STORED_TOKEN[] = "ACCESS_TOKEN";

// Selects what the field holds before typing, so the text replaces it; the tests fill the same
// field again after a refusal.
void Fill(App& app, std::string_view field, std::string_view text) {
    app.Tap(field);
    app.PressKey(Key::SelectAll);
    app.Type(text);
}

/// Wheels the page down until the element takes a tap, and taps it.
void Reach(App& app, std::string_view element, std::string_view page = MENU) {
    // An element already within reach is tapped without any turn. Thirty turns bound the search,
    // after which the tap is made all the same.
    for (int turn = 0; turn < 30 && !app.CanTap(element); ++turn) app.Wheel(page, {0, -2});
    app.Tap(element);
}

/// What a visit to a live leaves: one event's content and its version.
std::filesystem::path Download() {
    // Written straight to the disk with no visit made; the caller keeps the path to check later
    // that the file has gone.
    const auto file = AssetDownloadManager::DownloadBasePath() / "Corvi/file";
    WriteFileAtomically(file, "content");
    DownloadAssetVersionCache::SetVersion("Corvi", "7");
    return file;
}

/// Back to the tab's root by its navigation bar.
void BackToMenu(App& app) {
    // Taps back for as long as the bar shows its arrow, so it serves a page at any depth and does
    // nothing but wait at the root.
    while (app.Sees("NavigationBar/Back")) {
        app.Tap("NavigationBar/Back");
        StepSeconds(0.5);
    }
    app.WaitFor("メニュー");
}

// Changes the account piece by piece, then logs out and in again. The nickname and the new
// password must outlast the logout, while the stored token and the downloaded content must not.
TEST(SettingsJourneyThreads, TheAccountChangesHoldUntilLogoutAndTheNewPasswordLogsInAfterIt) {
    Fan fan("settings-account");
    TwitterSignIn::LogOut();
    FakeDevice::Current().openedUrls.clear();
    fan.Arrive();

    fan.Tap("プロフィール");
    fan.WaitFor(sample::NICKNAME);
    fan.SaveAtRest("profile");
    fan.Tap("ニックネームを変更");
    fan.WaitFor("ニックネーム変更");
    // Six times three characters and two more make twenty, the longest name allowed. They take 60
    // bytes in UTF-8, so a limit counted in bytes would refuse it.
    const std::string twenty = "ほしのほしのほしのほしのほしのほしのほし";
    // From here on the list holds only this journey's later requests, which the check for no
    // update and the count of logins below both need.
    fan.server.ClearRequests();
    Fill(fan, "Nickname", twenty + "し");
    Fill(fan, "Furigana", "ほしのほし");
    fan.Tap("変更する");
    fan.WaitUntil("the refusal", [&] { return fan.SeesTextContaining("20文字以内で作成してください"); });
    fan.SaveAtRest("nickname-too-long");
    fan.Answer("20文字以内で作成してください");
    // The 21 characters were refused by the app itself: no update reached the server.
    EXPECT_THAT(fan.server.RequestedPaths("/v1/user/update"), IsEmpty());
    Fill(fan, "Nickname", twenty);
    fan.Tap("変更する");
    fan.Answer(ChangeNicknamePage::CHANGED);
    fan.Tap("NavigationBar/Back");
    fan.WaitFor("ニックネームを変更");
    fan.WaitFor(twenty);
    EXPECT_FALSE(fan.Sees(sample::NICKNAME));
    EXPECT_EQ(fan.server.Account()["nickname"], twenty);

    fan.Tap("Twitterと連携する");
    fan.ApproveSocialLinkInBrowser();
    fan.WaitFor("連携を解除する");
    fan.WaitUntil("the icon", [&] { return fan.Sees("Avatar/Linked") && !fan.Sees("Avatar/Default"); });
    EXPECT_THAT(fan.server.Account()["icon_url"], EndsWith("_400x400.png"));
    fan.SaveAtRest("profile-linked");
    fan.Tap("連携を解除する");
    fan.WaitFor("Twitterと連携する");
    EXPECT_EQ(fan.server.Account()["icon_url"], "");
    EXPECT_TRUE(fan.Sees("Avatar/Default"));

    fan.Tap("設定");
    fan.WaitFor("メニュー");
    fan.SaveAtRest("menu");
    Reach(fan, "アプリ通知設定");
    // This reference belongs to the page now open, so it is read only until the way back; the
    // reopened page's switch is looked up anew.
    const auto& toggle = *fan.WaitFor("Switch").GetComponent<Toggle>();
    // The tap only flips the switch, so it must first be seen on for the tap to mean off.
    fan.WaitUntil("the stored setting", [&] { return toggle.IsOn(); });
    fan.Tap("Switch");
    fan.WaitUntil("the switch to be stored", [&] { return fan.server.Account()["enabled"] == "false"; });
    fan.SaveAtRest("notifications-off");
    EXPECT_FALSE(toggle.IsOn());
    BackToMenu(fan);
    // Opened again, the page shows what was stored.
    Reach(fan, "アプリ通知設定");
    fan.WaitFor("Switch");
    StepSeconds(1);
    EXPECT_FALSE(fan.WaitFor("Switch").GetComponent<Toggle>()->IsOn());
    BackToMenu(fan);

    Reach(fan, "アカウント設定");
    fan.WaitFor("パスワード変更");
    fan.SaveAtRest("account-setting");
    fan.Tap("メールアドレス変更");
    Fill(fan, "Mail", "new-fan@selvik.example");
    fan.SaveAtRest("mail-change");
    fan.Tap("変更のご案内を送る");
    fan.Answer(MailAddressChangePage::CHANGED);
    // Asserted, since `front()` on an empty outbox would be undefined.
    ASSERT_THAT(fan.server.Outbox(), SizeIs(1));
    EXPECT_EQ(fan.server.Outbox().front().to, "new-fan@selvik.example");
    // The device's back key leads back as the bar's arrow does.
    fan.PressBack();
    fan.Tap("パスワード変更");
    Fill(fan, "Password", NEW_PASSWORD);
    Fill(fan, "Confirmation", NEW_PASSWORD);
    fan.SaveAtRest("password-change");
    fan.Tap("パスワードを変更する");
    fan.Answer(PasswordChangePage::CHANGED);
    BackToMenu(fan);

    // Gives the logout something to delete; without it the checks for a missing file and version
    // would prove nothing.
    const auto downloaded = Download();
    // Saved before the logout, and loaded again after it, so that the token's absence is checked
    // in what was stored and not just in memory.
    ASSERT_TRUE(Preferences::Save());
    ASSERT_TRUE(Preferences::Has(STORED_TOKEN));
    for (int turn = 0; turn < 30; ++turn) fan.Wheel(MENU, {0, -2});
    fan.SaveAtRest("menu-end");
    fan.Tap("ログアウト");
    fan.Answer(SettingPage::LOGOUT_CHECK, "ログアウト");
    fan.WaitUntil("the login", [] { return FindComponent<UserLoginSceneController>() != nullptr; });
    fan.SaveAtRest("after-logout");
    // The social link opened an address earlier, and the match below allows exactly one.
    FakeDevice::Current().openedUrls.clear();
    fan.Tap("お問い合わせ");
    EXPECT_THAT(FakeDevice::Current().openedUrls,
                ElementsAre(StartsWith("mailto:" + WebConstants::CONTACT_MAIL_ADDRESS())));
    Preferences::Load();
    EXPECT_FALSE(Preferences::Has(STORED_TOKEN));
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("Corvi"), "");
    EXPECT_FALSE(std::filesystem::exists(downloaded));

    fan.Restart();
    fan.WaitUntil("the registry's screen", [] { return FindComponent<RegistrySelectSceneController>() != nullptr; });
    fan.SaveAtRest("registry-select");
    fan.Tap("ログイン");
    fan.WaitFor("おかえりなさい");
    // The old address still logs in: the mail change went no further than the message sent to the
    // new one.
    Fill(fan, "Mail", sample::EMAIL);
    // The old password is tried first and must be refused; with the new one that makes the two
    // login requests counted below.
    Fill(fan, "Password", DevServer::PASSWORD);
    fan.Tap("ログインする");
    fan.Answer("エラーコード: ");
    Fill(fan, "Password", NEW_PASSWORD);
    fan.Tap("ログインする");
    fan.WaitForTickets();
    EXPECT_THAT(fan.server.Requests("/v1/user/login"), SizeIs(2));
    fan.Tap("プロフィール");
    fan.WaitFor(twenty);
    EXPECT_TRUE(fan.Sees("Twitterと連携する"));
    fan.SaveAtRest("logged-in-again");
}

// Goes through the menu's other rows, with a failed page of the history on the way, then the debug
// panel, and clears the cache last because that sends the app back to its splash.
TEST(SettingsJourneyThreads, TheMenuRowsCoinHistoryConnectionTestCacheAndDebugPanel) {
    Fan fan("settings-menu");
    // Forty entries are more than the 25 that the first page brings, so the list has to ask for
    // another.
    fan.server.AddHistory(40);
    fan.Arrive();
    Settings::Current().debugOptions = true;

    fan.Tap("設定");
    fan.WaitFor("メニュー");
    Reach(fan, "COIN履歴");
    auto& page = *FindComponent<CoinHistoryPage>();
    fan.WaitUntil("the first page", [&] { return page.List().Count() == 25; });
    fan.WaitUntilGone("Cover");
    fan.SaveAtRest("coin-history");
    // Set only once the first page is in, so the failure meets the request for the second.
    fan.server.Fail(HISTORIES, 500);
    // Stops at position 1, the list's end, or after 40 turns; the frames after it let the list act
    // on where it stands.
    const auto wheelToEnd = [&] {
        for (int turn = 0; turn < 40 && page.List().NormalizedPosition() < 1; ++turn) fan.Wheel("List", {0, -3});
        StepFrames(5);
    };
    wheelToEnd();
    fan.WaitUntil("the error", [&] { return fan.SeesTextContaining("エラー"); });
    fan.SaveAtRest("coin-history-failed");
    fan.Answer("エラー");
    EXPECT_EQ(page.List().Count(), 25);
    // Moves the list off its end, since at position 1 `wheelToEnd` would turn no wheel and the end
    // would not be reached anew.
    fan.Wheel("List", {0, 3});
    wheelToEnd();
    fan.WaitUntil("the second page", [&] { return page.List().Count() > 25; });
    // The new entries have moved the end further down.
    wheelToEnd();
    fan.WaitFor("ログインボーナス 1日目");
    fan.SaveAtRest("coin-history-end");
    // The first page, the failed request and its repeat. Equal bodies in the last two show that
    // the failure did not skip a page.
    const auto requests = fan.server.Requests(HISTORIES);
    ASSERT_THAT(requests, SizeIs(3));
    EXPECT_EQ(requests[1].body, requests[2].body) << "the failed page is asked for again";
    BackToMenu(fan);

    struct Address {
        const char* row;
        std::string url;
    };
    for (const auto& [row, url] :
         {Address{"ヘルプ", WebConstants::HELP()}, Address{"利用規約", WebConstants::TERMS()},
          Address{"プライバシーポリシー", WebConstants::PRIVACY_POLICY()},
          Address{"ライセンス", WebConstants::LICENSE()},
          Address{"お問い合わせ", "mailto:" + WebConstants::CONTACT_MAIL_ADDRESS() + "?subject="}}) {
        // Cleared for each row, or the address of the row before would end the wait at once and
        // spoil the match for exactly one.
        FakeDevice::Current().openedUrls.clear();
        Reach(fan, row);
        fan.WaitUntil(row, [&] { return !FakeDevice::Current().openedUrls.empty(); });
        EXPECT_THAT(FakeDevice::Current().openedUrls, ElementsAre(StartsWith(url))) << row;
    }

    Reach(fan, "通信環境テスト");
    fan.SaveAtRest("server-check");
    fan.Tap("2Dで確認する");
    fan.Answer("音声が流れます");
    // The scene alone is not enough: the connector may still be null or on its way into the room.
    fan.WaitUntil("the test room", [] {
        const auto* connector = RealTimeServerConnector::Instance();
        return FindComponent<StreamingSceneController>() != nullptr && connector != nullptr &&
               connector->Status() == ConnectionStatus::AfterRoomJoin;
    });
    fan.SaveAtRest("streaming");
    fan.PressBack();
    fan.Answer("よろしいですか", "OK");
    fan.WaitUntil("home", [] { return FindComponent<UserMainSceneController>() != nullptr; }, 30);
    fan.WaitForTickets();

    Driver::PressDebugKey();
    ASSERT_TRUE(DebugOptionsPanel::IsVisible());
    fan.WaitFor("デバッグオプション");
    fan.SaveAtRest("debug-panel");
    const auto profiler = DataFolder::Path() / "Profiler";
    // With no folder beforehand, the single file found later must come from this tap.
    ASSERT_FALSE(std::filesystem::exists(profiler));
    Reach(fan, "DumpMemory", "Scroll");
    fan.SaveAtRest("memory-dump");
    std::vector<std::filesystem::path> dumps;
    for (const auto& file : std::filesystem::directory_iterator(profiler)) dumps.push_back(file.path());
    ASSERT_THAT(dumps, SizeIs(1));
    // The whole name must match: fourteen digits that begin with 20, then the extension.
    EXPECT_THAT(dumps[0].filename().string(), MatchesRegex("MemoryDump_20[0-9]{12}\\.csv"));
    EXPECT_GT(std::filesystem::file_size(dumps[0]), 0u);
    fan.Tap("Close");
    fan.WaitUntil("the panel to go", [] { return !DebugOptionsPanel::IsVisible(); });

    fan.Tap("設定");
    fan.WaitFor("メニュー");
    const auto downloaded = Download();
    Reach(fan, "キャッシュクリア");
    fan.Answer("キャッシュクリアしますか");
    fan.WaitFor(SettingPage::CACHE_CLEARED);
    fan.SaveAtRest("cache-cleared");
    EXPECT_FALSE(std::filesystem::exists(downloaded));
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("Corvi"), "");
    fan.Answer("起動画面に戻ります");
    fan.WaitUntil("the splash", [] { return FindComponent<SplashSceneController>() != nullptr; });
    // No login is made here: unlike the logout, clearing the cache keeps the session, and the
    // tickets come up by themselves.
    fan.WaitForTickets();
    EXPECT_FALSE(UserSessionCache::GetSelvikToken().IsEmpty());
}

}  // namespace
}  // namespace selvik
