#include "shell/profile/profile_page.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "core/popups/popup_director.h"
#include "platform/http/http.h"
#include "platform/scene/search.h"
#include "platform/social/oauth1.h"
#include "shell/account/login_repository.h"
#include "support/fake_device.h"
#include "support/fan.h"

namespace selvik {
namespace {

using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char CONNECT[] = "Twitterと連携する";
constexpr char DISCONNECT[] = "連携を解除する";
constexpr char UPDATE[] = "/v1/user/update";
constexpr char SHOW[] = "/social/1.1/users/show.json";

/// The fan with the profile page open. The social account of an earlier test is gone.
class ProfileFan : public Fan {
public:
    explicit ProfileFan(std::string journey) : Fan(std::move(journey)) {
        TwitterSignIn::LogOut();
        FakeDevice::Current().openedUrls.clear();
    }

    void Open() {
        Arrive();
        Tap("プロフィール");
        WaitFor("ニックネームを変更");
    }

    ProfilePage& Page() { return *FindComponent<ProfilePage>(); }
    bool ShowsIcon() {
        const auto* linked = Find("Avatar/Linked");
        return linked && linked->GetComponent<Image>()->GetTexture() && !Sees("Avatar/Default");
    }

    /// Acts as the browser that the app has opened: the user picks an account, or cancels, and the provider sends the
    /// browser back to the app.
    void AnswerInBrowser(bool approve) {
        auto& opened = FakeDevice::Current().openedUrls;
        WaitUntil("the browser", [&] { return !opened.empty(); });
        const std::string page = opened.back();
        EXPECT_THAT(page, HasSubstr("/social/oauth/authorize?oauth_token="));
        const std::string token = page.substr(page.find('=') + 1);
        opened.clear();
        const auto answered = server.Get(approve ? "/social/oauth/authorize/approve?user_id=783214&oauth_token=" + token
                                                 : "/social/oauth/authorize/deny?oauth_token=" + token);
        ASSERT_EQ(answered.status, 302) << answered.body;
        const std::string callback = answered.headers.at("Location");
        ASSERT_THAT(callback, testing::StartsWith("http://127.0.0.1:"));
        // Another program on the machine that calls the app's port without the sign-in's own token is turned away.
        std::string forged = callback;
        forged.replace(forged.find(token), token.size(), "forged");
        EXPECT_EQ(FetchHttp({.url = forged}).status, 400);
        EXPECT_EQ(FetchHttp({.url = callback.substr(0, callback.find('?')) + "/../favicon.ico"}).status, 400);
        const HttpReply back = FetchHttp({.url = callback});
        EXPECT_EQ(back.status, 200) << back.body;
        EXPECT_THAT(back.body, HasSubstr("アプリにお戻りください"));
    }

    void Link() {
        Tap(CONNECT);
        AnswerInBrowser(true);
        WaitUntil("the icon", [&] { return ShowsIcon(); });
    }
};

TEST(ProfilePageThreads, LinkingStoresTheLargerPictureAndUnlinkingRemovesIt) {
    ProfileFan fan("profile-link");
    fan.Open();
    EXPECT_TRUE(fan.Sees(CONNECT));
    EXPECT_FALSE(fan.Sees(DISCONNECT));
    EXPECT_TRUE(fan.Sees("Avatar/Default"));
    EXPECT_TRUE(fan.Sees(sample::NICKNAME));
    fan.SaveAtRest("unlinked");

    fan.Link();
    EXPECT_THAT(fan.server.Account()["icon_url"], EndsWith("/social/pictures/avatar-783214_400x400.png"));
    EXPECT_TRUE(fan.Sees(DISCONNECT));
    EXPECT_FALSE(fan.Sees(CONNECT));
    EXPECT_EQ(TwitterSignIn::Session()->userId, 783214);
    fan.SaveAtRest("linked");

    fan.Tap(DISCONNECT);
    fan.WaitFor(CONNECT);
    EXPECT_EQ(fan.server.Account()["icon_url"], "");
    EXPECT_TRUE(fan.Sees("Avatar/Default"));
    EXPECT_FALSE(TwitterSignIn::Session());

    // The unlink signed out, so the next link goes through the browser again.
    fan.Link();
    ASSERT_TRUE(TwitterSignIn::Session());

    // Whoever signs in next on this device starts without the account.
    LoginRepository().DeleteAllCacheData();
    EXPECT_FALSE(TwitterSignIn::Session());
}

TEST(ProfilePageThreads, AUserWithAnIconOpensLinkedAndCanUnlinkWithoutASignedInAccount) {
    ProfileFan fan("profile-linked-at-start");
    const auto tokens = fan.server.IssueTokens();
    const auto updated = fan.server.Call(
        UPDATE, R"({"update_mask":{"paths":["icon_url"]},"update_params":{"icon_url":"/pictures/icon-3.png"}})",
        tokens.access);
    ASSERT_EQ(updated.status, 200) << updated.body;
    fan.Open();
    EXPECT_TRUE(fan.Sees(DISCONNECT));
    EXPECT_FALSE(fan.Sees(CONNECT));
    fan.WaitUntil("the icon", [&] { return fan.ShowsIcon(); });

    ASSERT_FALSE(TwitterSignIn::Session());
    fan.Tap(DISCONNECT);
    fan.WaitFor(CONNECT);
    EXPECT_EQ(fan.server.Account()["icon_url"], "");
    EXPECT_FALSE(fan.ShowsIcon());
}

TEST(ProfilePageThreads, ACancelledOrFailedSignInTellsTheUserAndChangesNothing) {
    ProfileFan fan("profile-sign-in-refused");
    fan.Open();
    fan.server.ClearRequests();

    fan.Tap(CONNECT);
    fan.AnswerInBrowser(false);
    fan.WaitUntil("the popup", [&] { return fan.SeesTextContaining(TwitterRepository::CANCELLED_MESSAGE); });
    fan.SaveAtRest("cancelled");
    fan.Answer(TwitterRepository::CANCELLED_MESSAGE);

    fan.server.Fail("/social/oauth/request_token", 500);
    fan.Tap(CONNECT);
    fan.Answer(TwitterRepository::FAILED_MESSAGE);

    EXPECT_THAT(fan.server.Requests(UPDATE), IsEmpty());
    EXPECT_FALSE(TwitterSignIn::Session());
    EXPECT_TRUE(fan.Sees(CONNECT));
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());

    // A sign-in that the browser never finishes must not hold up the app's exit at the end of the test.
    fan.Tap(CONNECT);
    fan.WaitUntil("the browser", [] { return !FakeDevice::Current().openedUrls.empty(); });
}

TEST(ProfilePageThreads, APictureThatCannotBeHadShowsAnErrorAndStoresNothing) {
    ProfileFan fan("profile-no-picture");
    fan.Open();
    fan.server.ClearRequests();
    struct Case {
        const char* what;
        std::function<void()> fault;
    };
    const Case CASES[] = {
        {"a refused lookup", [&] { fan.server.Fail(SHOW, 500); }},
        {"a reply without the picture", [&] { fan.server.Malform(SHOW, "/profile_image_url_https", std::nullopt); }},
        {"an empty picture", [&] { fan.server.Malform(SHOW, "/profile_image_url_https", R"("")"); }},
    };
    for (bool first = true; const auto& [what, fault] : CASES) {
        fault();
        fan.Tap(CONNECT);
        // The account stays signed in, so only the first attempt goes through the browser.
        if (std::exchange(first, false)) fan.AnswerInBrowser(true);
        fan.Answer("プロフィール画像を取得できませんでした");
        EXPECT_TRUE(fan.Sees(CONNECT)) << what;
        EXPECT_FALSE(fan.Sees(DISCONNECT)) << what;
    }
    EXPECT_THAT(fan.server.Requests(UPDATE), IsEmpty());
    EXPECT_EQ(fan.server.Account()["icon_url"], "");
    EXPECT_THAT(fan.server.RequestedPaths(SHOW), testing::SizeIs(3));

    // Credentials that the provider no longer takes are dropped, and the next link goes through the browser.
    fan.server.Fail(SHOW, 401);
    fan.Tap(CONNECT);
    fan.Answer("プロフィール画像を取得できませんでした");
    EXPECT_FALSE(TwitterSignIn::Session());
    fan.Link();
    EXPECT_THAT(fan.server.Account()["icon_url"], EndsWith("_400x400.png"));
}

}  // namespace
}  // namespace selvik
