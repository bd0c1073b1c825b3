/*
 * Signs in over HTTP against a local server that plays the social service, and checks which OAuth
 * 1 signatures it accepts. The fixture goes through request token, approval and access token in
 * that order, because each step needs a value that the step before it returned. Its tests then
 * make a signed profile lookup with the resulting credentials, or spoil one part of the signing
 * and expect a refusal. The last test does without the fixture, as it needs a server with a
 * consumer secret of its own.
 */
#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include "platform/http/http.h"
#include "platform/social/oauth1.h"
#include "support/dev_server.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using testing::EndsWith;
using testing::HasSubstr;

// Walks the pairs in order and gives the first match. A missing name gives an empty string and
// does not throw, so a reply without its token shows up only in a later check.
std::string Field(const HttpFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

/// The three steps of a sign-in, as the app takes them, with the account's credentials at the end.
class SocialStandInThreads : public testing::Test {
protected:
    std::string Url(const std::string& path) const { return server.Settings().at("twitterBaseUrl") + path; }
    // Token and token secret stay empty, since none has been issued before the first step.
    OAuth1Credentials Consumer() const {
        return {server.Settings().at("twitterConsumerKey"), server.Settings().at("twitterConsumerSecret"), "", ""};
    }

    // The extra OAuth parameters travel in the signed header, not in a body. The address that is
    // signed must be the one that is fetched, or the signature does not fit the request.
    HttpReply Post(const std::string& url, const OAuth1Credentials& credentials, const HttpFields& extra) const {
        return FetchHttp({.url = url,
                          .method = HttpMethod::Post,
                          .headers = {{"Authorization", OAuth1Header("POST", url, {}, credentials, {}, extra)}}});
    }

    HttpReply Show(const std::string& userId, const OAuth1Credentials& credentials) const {
        const std::string url = Url("1.1/users/show.json?user_id=" + userId);
        return FetchHttp({.url = url, .headers = {{"Authorization", OAuth1Header("GET", url, {}, credentials)}}});
    }

    /// The access credentials, and the account's id.
    std::pair<OAuth1Credentials, std::string> SignIn() const {
        // Nothing has to listen on this callback address: the redirect is not followed, only read
        // from its Location header.
        const HttpReply requested =
            Post(Url("oauth/request_token"), Consumer(), {{"oauth_callback", "http://127.0.0.1:1/callback"}});
        // EXPECT and not ASSERT, because ASSERT can leave only a function that returns void. After
        // a failed step the walk therefore goes on, possibly with empty fields.
        EXPECT_EQ(requested.status, 200) << requested.body;
        const HttpFields request = DecodeFields(requested.body);
        const std::string token = Field(request, "oauth_token");

        const auto approved = server.Get(Url("oauth/authorize/approve?oauth_token=" + token + "&user_id=783214"));
        EXPECT_EQ(approved.status, 302);
        const std::string location = approved.headers.at("Location");
        EXPECT_THAT(location, testing::StartsWith("http://127.0.0.1:1/callback?"));
        const HttpFields back = DecodeFields(location.substr(location.find('?') + 1));
        EXPECT_EQ(Field(back, "oauth_token"), token);

        OAuth1Credentials credentials = Consumer();
        // The exchange is signed with the temporary token and its secret. The access pair replaces
        // them only after the reply, so the order of these assignments matters.
        credentials.token = token;
        credentials.tokenSecret = Field(request, "oauth_token_secret");
        const HttpReply accessed =
            Post(Url("oauth/access_token"), credentials, {{"oauth_verifier", Field(back, "oauth_verifier")}});
        EXPECT_EQ(accessed.status, 200) << accessed.body;
        const HttpFields access = DecodeFields(accessed.body);
        credentials.token = Field(access, "oauth_token");
        credentials.tokenSecret = Field(access, "oauth_token_secret");
        return {credentials, Field(access, "user_id")};
    }

    DevServer server;
};

TEST_F(SocialStandInThreads, ASignedLookupGivesTheSmallPictureAndServesBothSizes) {
    const auto [credentials, userId] = SignIn();
    EXPECT_EQ(userId, "783214");
    const HttpReply shown = Show(userId, credentials);
    ASSERT_EQ(shown.status, 200) << shown.body;
    const std::string picture = nlohmann::json::parse(shown.body).at("profile_image_url_https");
    EXPECT_THAT(picture, EndsWith("/avatar-783214_normal.png"));
    for (const std::string& size : {"_normal", "_400x400"}) {
        // Cuts the name at its last "_normal" and puts the size in its place:
        // ".../avatar-783214_normal.png" becomes ".../avatar-783214_400x400.png".
        const auto served = server.Get(picture.substr(0, picture.rfind("_normal")) + size + ".png");
        EXPECT_EQ(served.status, 200) << size;
        EXPECT_EQ(served.headers.at("Content-Type"), "image/png") << size;
    }
}

TEST_F(SocialStandInThreads, EveryStepRefusesAWrongSignature) {
    const auto [credentials, userId] = SignIn();
    struct Case {
        const char* what;
        OAuth1Credentials credentials;
    };
    // Each copy differs from working credentials in one part, so a refusal can be put down to that
    // part.
    OAuth1Credentials wrongConsumer = credentials, wrongToken = credentials, unknownToken = credentials;
    wrongConsumer.consumerSecret += "x";
    wrongToken.tokenSecret += "x";
    unknownToken.token += "x";
    for (const auto& [what, signing] : {Case{"consumer secret", wrongConsumer}, Case{"token secret", wrongToken},
                                        Case{"unknown token", unknownToken}}) {
        const HttpReply shown = Show(userId, signing);
        EXPECT_EQ(shown.status, 401) << what;
        EXPECT_THAT(shown.body, HasSubstr("Could not authenticate you.")) << what;
    }

    // A signature is for the parameters that it was made with: another user id does not pass with it.
    const std::string signedUrl = Url("1.1/users/show.json?user_id=" + userId);
    // The header is signed for user 783214, but the address asks for 1002003.
    const HttpReply tampered =
        FetchHttp({.url = Url("1.1/users/show.json?user_id=1002003"),
                   .headers = {{"Authorization", OAuth1Header("GET", signedUrl, {}, credentials)}}});
    EXPECT_EQ(tampered.status, 401);
    EXPECT_EQ(FetchHttp({.url = signedUrl}).status, 401);

    OAuth1Credentials consumer = Consumer();
    consumer.consumerSecret += "x";
    EXPECT_EQ(Post(Url("oauth/request_token"), consumer, {{"oauth_callback", "http://127.0.0.1:1/callback"}}).status,
              401);
    // The verifier goes only to the app's own loopback port.
    for (const char* elsewhere : {"http://attacker.example/", "http://127.0.0.1:80@attacker.example/callback",
                                  "http://127.0.0.1:80.attacker.example/", "http://127.0.0.1:/callback"})
        EXPECT_EQ(Post(Url("oauth/request_token"), Consumer(), {{"oauth_callback", elsewhere}}).status, 403)
            << elsewhere;
}

TEST(SocialStandInOptionsThreads, TheConsumerSecretIsTheOptionsAndSignsEveryStep) {
    // Declared before the server, so that it is destroyed after it and the data folder outlasts
    // its user.
    TempFolder folder;
    const devserver::Server server(devserver::Options{
        .dataFolder = folder.Path(), .socialConsumerSecret = "another-secret", .hashRounds = 1, .keyBits = 512});
    EXPECT_EQ(server.Settings().at("twitterConsumerSecret"), "another-secret");
    const std::string url = server.Settings().at("twitterBaseUrl") + "oauth/request_token";
    const auto requestToken = [&](const std::string& secret) {
        const OAuth1Credentials consumer{server.Settings().at("twitterConsumerKey"), secret, "", ""};
        const HttpFields callback{{"oauth_callback", "http://127.0.0.1:1/callback"}};
        return FetchHttp({.url = url,
                          .method = HttpMethod::Post,
                          .headers = {{"Authorization", OAuth1Header("POST", url, {}, consumer, {}, callback)}}})
            .status;
    };
    EXPECT_EQ(requestToken("another-secret"), 200);
    // The built-in secret must stop working once another is set: the option replaces it and does
    // not add a second valid one.
    EXPECT_EQ(requestToken(devserver::Options().socialConsumerSecret), 401);
}

}  // namespace
}  // namespace selvik
