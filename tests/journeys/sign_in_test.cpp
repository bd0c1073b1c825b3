/*
 * Plays a user's way through the app against a scripted server: sign-up, a refused and an accepted
 * login, revised terms, maintenance, a forced update and failed launches. Each test builds its own
 * App under its own name and sets the server's faults before the start or restart that should meet
 * them. From then on it alternates taps with waits on what is on screen or what the server has
 * been asked for, because the app answers some time after each tap.
 */
#include <gmock/gmock.h>

#include "core/content/catalog.h"
#include "platform/scene/search.h"
#include "platform/video/video_player.h"
#include "service/session/user_session_cache.h"
#include "support/app.h"
#include "support/fake_device.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char NEWCOMER[] = "newcomer@selvik.example";
constexpr char PASSWORD[] = "my-own-password";
constexpr char TICKET_LIST[] = "販売チケット";
constexpr char NO_CONNECTION[] = "通信エラーが発生しました\n通信状況をご確認ください";

// Selecting everything first makes the new text replace the old. On the second login the field may
// still hold "not-my-password", and typing alone could join the two.
void Fill(App& app, std::string_view field, std::string_view text) {
    app.Tap(field);
    app.PressKey(Key::SelectAll);
    app.Type(text);
}

TEST(SignInJourneyThreads, FromAColdStartToTheMainScene) {
    App app("sign-in");
    auto& server = app.server;
    // Holding back this reply keeps the splash scene up until it has been saved; Release then lets
    // the launch go on.
    server.Stall("/startup");
    app.Start();
    // With the build's own lines below, in a build from a commit.
    app.WaitUntil("the version", [&] { return app.SeesTextContaining("Ver.1.3.0"); });
    app.Save("splash");
    server.ClearFaults();
    server.Release();

    app.WaitUntil("the movie", [] {
        const auto* movie = FindComponent<VideoPlayer>();
        // The component may not exist yet on early polls, and a time above 1 shows that the movie
        // is running, not merely loaded.
        return movie && movie->Time() > 1;
    });
    app.Save("registry-select");
    EXPECT_THAT(server.RequestedPaths("/v1/*"), IsEmpty());
    EXPECT_FALSE(SelvikAssetCatalog::Catalog);

    app.Tap("新規登録");
    // The emoji has to be dropped on the way: the mail is expected at NEWCOMER, which is the same
    // address without it.
    Fill(app, "Mail", "new😀comer@selvik.example");
    app.SaveAtRest("sign-up");
    app.Tap("メールを送信する");
    app.Answer("ご案内をお送りしました");
    const auto mail = server.Outbox().at(0);
    ASSERT_EQ(mail.to, NEWCOMER);
    const DevServer::Texts form{{"nickname", "しんじん"},
                                {"nickname_kana", "しんじん"},
                                {"password", PASSWORD},
                                {"password_confirmation", PASSWORD}};
    ASSERT_EQ(server.SubmitForm(mail.link, form).status, 200);
    server.ActOn(NEWCOMER);

    app.Tap("ログイン");
    app.Tap("パスワードをお忘れの方");
    app.WaitFor("パスワードの再設定");
    app.SaveAtRest("password-reset");
    app.PressBack();
    app.Tap("Ways/Login");
    app.WaitFor("おかえりなさい");
    // She types as soon as she has tapped each empty field, before the app has drawn a frame in between.
    app.TapAndType("Mail", NEWCOMER);
    app.TapAndType("Password", "not-my-password");
    app.SaveAtRest("login");
    app.Tap("ログインする");
    app.WaitUntil("the refusal", [&] { return app.SeesTextContaining("エラーコード: "); });
    app.SaveAtRest("wrong-password");
    app.Answer("エラーコード: ");
    // A refusal keeps the address in its field, so only the password is filled in again below, and
    // it leaves no token behind.
    EXPECT_TRUE(app.Sees(NEWCOMER));
    EXPECT_TRUE(UserSessionCache::GetSelvikToken().IsEmpty());

    server.AdvanceClock(10);
    server.ReviseTerms();
    Fill(app, "Password", PASSWORD);
    app.PressKey(Key::Enter);
    // The text searched for starts after the date's number, so it matches on any day. Its first
    // character is the radical ⽇, not the usual 日, and retyping it would break the match.
    app.WaitUntil("the revised terms",
                  [&] { return app.SeesTextContaining("⽇に当アプリに関する規約が改定されました。"); });
    app.Tap("利用規約");
    EXPECT_THAT(FakeDevice::Current().openedUrls, ElementsAre(EndsWith("/pages/terms")));
    // Opening the terms is not enough; the button works only once the box is ticked.
    EXPECT_FALSE(app.CanTap("同意してはじめる"));
    app.Tap("Check");
    app.SaveAtRest("terms");
    app.Tap("同意してはじめる");
    app.WaitFor("申し込みへ");
    app.WaitUntil("the store", [&] { return !server.Requests("/v1/product/*").empty(); });
    app.SaveAtRest("main");
    app.WaitUntil("the push token", [&] { return !server.Account()["registration_token"].empty(); });

    // Without this, the login and agreement requests made above would still be listed and fail the
    // last check, which is about the restart alone.
    server.ClearRequests();
    app.Restart();
    app.WaitFor(TICKET_LIST);
    EXPECT_THAT(server.RequestedPaths(), AllOf(Not(Contains("/v1/user/login")), Not(Contains("/v1/user/agree"))));
}

TEST(SignInJourneyThreads, MaintenanceAndAForcedUpdateStopAtTheSplashScene) {
    App app("sign-in-closed");
    SignIn(app.server);
    app.server.SetMaintenance("ただいまメンテナンス中です。\n終了までお待ちください。");
    app.Start();
    app.WaitUntil("the notice", [&] { return app.SeesTextContaining("メンテナンス中"); });
    app.SaveAtRest("maintenance");

    // The server changes before the notice is answered, because answering it sends the second
    // "/startup" request, which then meets the version check.
    app.server.SetMaintenance("");
    app.server.RequireVersion("9.0.0");
    app.Answer("メンテナンス中");
    app.Tap("アップデート");
    app.SaveAtRest("forced-update");
    EXPECT_THAT(FakeDevice::Current().openedUrls, SizeIs(1));
    auto paths = app.server.RequestedPaths();
    // The cloud store's token is fetched at every start, whatever the service's state.
    std::erase(paths, "/oauth2/v4/token");
    // The exact list also proves that nothing else was requested, although the user is signed in.
    EXPECT_THAT(paths, ElementsAre("/startup", "/startup"));
}

TEST(SignInJourneyThreads, EveryFailureOfTheLaunchEndsWhereTheUserCanGoOn) {
    struct Row {
        const char* path;
        const char* message;
    };
    const Row rows[] = {{"/startup", NO_CONNECTION},
                        {"/v1/user/get_latest_info", NO_CONNECTION},
                        {"/catalog/common/release*", "通信エラーが発生しました。"},
                        {"/v1/user/check_agreement", NO_CONNECTION}};
    App app("sign-in-failures");
    SignIn(app.server);
    app.StartIdle();
    for (const auto& [path, message] : rows) {
        SCOPED_TRACE(path);
        // One path fails per round and is restored at its end, so the launch gets as far as that
        // row's request.
        app.server.Fail({path, DevServer::ALWAYS}, 502, "<html>");
        app.Restart();
        app.Answer(message);
        app.WaitUntil("the way in", [&] { return app.CanTap("ログイン"); });
        app.server.ClearFaults();
    }

    app.server.Stall("/startup");
    app.Restart();
    // The ten seconds must pass while the request is already pending, so that silence ends in the
    // same message as a 502.
    app.WaitUntil("the request", [&] { return app.server.StalledCount() == 1; });
    StepSeconds(10);
    app.Answer(NO_CONNECTION);
    app.server.Stop();
    app.Tap("ログイン");
    app.Tap("ログインする");
    app.Answer(NO_CONNECTION);
    app.Tap("パスワードをお忘れの方");
    app.Tap("メールを送信する");
    app.Answer(NO_CONNECTION);
    app.Tap("Back");
    app.WaitFor("新規登録");
}

TEST(SignInJourneyThreads, TheMovieIsAskedForUntilItHasAWebAddress) {
    App app("sign-in-movie");
    app.server.Malform("/catalog/common/production*", "/assets", "[]");
    app.server.Fail("/common/production/*", 200, "/etc/passwd");
    app.Start();
    const auto isPlaying = [] {
        const auto* movie = FindComponent<VideoPlayer>();
        return movie && movie->IsPlaying();
    };
    app.WaitUntil("the movie", isPlaying);
    // One request for each of the two bad answers, and a third that leads to a playable movie.
    EXPECT_THAT(app.server.Requests("/catalog/*"), SizeIs(3));
}

TEST(SignInJourneyThreads, RevisedTermsWithoutADateCanStillBeAgreedTo) {
    App app("sign-in-undated");
    SignIn(app.server);
    // The whole reply becomes an empty object, so the terms appear with no date to show.
    app.server.Malform("/v1/user/check_agreement", "", "{}");
    app.Start();
    app.Tap("Check");
    app.Tap("同意してはじめる");
    app.WaitFor(TICKET_LIST);
}

}  // namespace

}  // namespace selvik
