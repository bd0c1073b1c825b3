/*
 * Checks the layer between the app and the generated API client: tokens, repeats, ordering,
 * cancellation, error conversion, the server clock and logging. LatestInfo goes through
 * CreateApiObservable, which runs one call at a time and delivers the content or an error, while
 * StartApi is not held up by that queue and returns the whole response. The tests make the fake
 * server fail, stall or garble a reply, then compare the requests it saw with the session cache
 * and the token held by the client. Calls left in flight advance only while frames are stepped, so
 * the tests wait for them with StepUntil.
 */
#include "service/gateway/api_common.h"

#include <gmock/gmock.h>

#include "api/client/configuration.h"
#include "core/time/server_time.h"
#include "platform/base/iso8601.h"
#include "platform/scene/frame.h"
#include "platform/tasks/routine.h"
#include "platform/tasks/workers.h"
#include "service/clients/user_service_api_client.h"
#include "service/gateway/wrapper_step.h"
#include "service/session/user_session_cache.h"
#include "support/log_capture.h"
#include "support/service_test.h"
#include "support/stream_record.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr const char* INFO = "/v1/user/get_latest_info";
constexpr const char* REFRESH = "/v1/user/refresh_access_token";

auto LatestInfo() { return APICommon::CreateApiObservable(UserServiceApiClient::GetLatestInfo); }
// This is the token the API client would send, kept apart from the stored set in UserSessionCache;
// the two can differ after a failed refresh.
std::string ClientToken() { return api::Configuration::Default()->GetApiKeyWithPrefix("Authorization"); }

class GatewayThread : public ServiceTest {
protected:
    // Saves the same tokens again with another lifetime, so nothing but the expiry changes.
    void LeaveValidFor(const char* duration) {
        const auto token = UserSessionCache::GetSelvikToken();
        UserSessionCache::SaveSelvikToken(token.AccessToken, token.RefreshToken, duration);
    }
    // Clears the record after reading it, so an expectation covers just the requests made since
    // the previous call.
    std::vector<std::string> TakePaths() {
        auto paths = server.RequestedPaths("/v1/*");
        server.ClearRequests();
        return paths;
    }
    testing::AssertionResult UntilStalled(int count = 1) {
        return StepUntil([&] { return server.StalledCount() == count; });
    }
};

TEST_F(GatewayThread, StartsUpWithTheStoredTokenAndNamesTheApp) {
    // Emptying the client first means the authorization header below can come only from what Setup
    // reads out of the store.
    APICommon::ClearAccessToken();
    APICommon::Setup();
    EXPECT_EQ(Await(LatestInfo()).PointBalance->Paid, sample::COINS);

    auto headers = server.Requests(INFO).at(0).headers;
    EXPECT_EQ(headers["authorization"], UserSessionCache::GetAccessToken());
    EXPECT_EQ(headers["user-agent"], "selvik-android/1.3.0");
    EXPECT_EQ(headers["selvik-user-api-version"], "1.10.1");
}

TEST_F(GatewayThread, RefreshesOnlyShortlyBeforeTheExpiry) {
    // Four minutes left is enough to go without a refresh, and a lifetime that cannot be read does
    // not trigger one either.
    for (const char* duration : {"240s", "unreadable"}) {
        LeaveValidFor(duration);
        Await(LatestInfo());
        EXPECT_THAT(TakePaths(), ElementsAre(INFO)) << duration;
    }

    const auto before = UserSessionCache::GetAccessToken();
    // Two minutes left brings the refresh forward, ahead of the call itself. The new set then
    // serves the second call, so the paths show a single refresh.
    LeaveValidFor("120s");
    Await(LatestInfo());
    // An expiring token is not sent along with the refresh. Index 0 is this refresh because the
    // loop above cleared the earlier requests.
    EXPECT_FALSE(server.Requests(REFRESH).at(0).headers.contains("authorization"));
    EXPECT_NE(UserSessionCache::GetAccessToken(), before);
    EXPECT_EQ(server.Requests(INFO).at(0).headers["authorization"], UserSessionCache::GetAccessToken());
    Await(LatestInfo());
    EXPECT_THAT(TakePaths(), ElementsAre(REFRESH, INFO, INFO));
}

TEST_F(GatewayThread, RepeatsOnceAfterA401AndAfterNothingElse) {
    server.ExpireAccessTokens();
    const auto response = Await(APICommon::StartApi(UserServiceApiClient::GetLatestInfo));
    EXPECT_TRUE(response.Success() && response.Content);
    EXPECT_THAT(TakePaths(), ElementsAre(INFO, REFRESH, INFO));

    // Two failures cover the call and its repeat. The second 401 is then the result, with no
    // further refresh, and is not marked as coming from one.
    server.Fail({INFO, 2}, 401);
    const auto refused = FailureOf(LatestInfo());
    EXPECT_EQ(refused.SelvikApiStatus, SelvikApiStatus::AuthError);
    EXPECT_FALSE(refused.IsFromTokenRefresh);
    EXPECT_THAT(TakePaths(), ElementsAre(INFO, REFRESH, INFO));

    for (const int status : {403, 409, 429, 503}) {
        server.Fail(INFO, status);
        EXPECT_EQ(FailureOf(LatestInfo()).HttpStatusCode, status);
        EXPECT_THAT(TakePaths(), ElementsAre(INFO)) << status;
    }

    // Without a session there is nothing to refresh with, so the 401 is final after one request.
    SignOut();
    EXPECT_EQ(FailureOf(LatestInfo()).HttpStatusCode, 401);
    EXPECT_THAT(TakePaths(), ElementsAre(INFO));
}

TEST_F(GatewayThread, AFailedRefreshIsTheResultAndKeepsTheStoredSet) {
    const auto stored = UserSessionCache::GetSelvikToken();
    server.Fail(INFO, 401);
    // The caller gets this 400 rather than the 401 that led to the refresh, and the flag tells it
    // where the error arose.
    server.Fail(REFRESH, 400);
    const auto error = FailureOf(LatestInfo());
    EXPECT_EQ(error.HttpStatusCode, 400);
    EXPECT_TRUE(error.IsFromTokenRefresh);
    EXPECT_THAT(TakePaths(), ElementsAre(INFO, REFRESH));

    LeaveValidFor("120s");
    // A refresh reply without a token, or with line breaks inside it, counts as a failed refresh
    // and the call is not sent. The raw string leaves the escapes to the JSON parser, which turns
    // them into real line breaks.
    for (const char* reply : {"{}", R"({"access_token": "a\r\nForged: 1"})"}) {
        server.Malform(REFRESH, "", reply);
        EXPECT_TRUE(FailureOf(LatestInfo()).IsFromTokenRefresh) << reply;
        EXPECT_THAT(TakePaths(), ElementsAre(REFRESH));
    }
    // The client's token is emptied, but the stored set survives for a later attempt.
    EXPECT_EQ(ClientToken(), "");
    EXPECT_EQ(UserSessionCache::GetAccessToken(), stored.AccessToken);
    EXPECT_EQ(UserSessionCache::GetRefreshToken(), stored.RefreshToken);
}

TEST_F(GatewayThread, ARefreshUnderWayAtLogoutStoresNothing) {
    LeaveValidFor("120s");
    server.StallReply(REFRESH);
    const StreamRecord call(LatestInfo());
    ASSERT_TRUE(UntilStalled());
    // Signing out while the refresh reply is held back must win: the late tokens go neither into
    // the store nor into the client, and the waiting call fails without being sent.
    SignOut();
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return call.hasEnded; }));

    EXPECT_THAT(call.text, HasSubstr("error"));
    EXPECT_EQ(UserSessionCache::GetRefreshToken(), "");
    EXPECT_EQ(ClientToken(), "");
    EXPECT_THAT(TakePaths(), ElementsAre(REFRESH));
}

TEST_F(GatewayThread, ASlowRefreshDoesNotReplaceANewerSet) {
    LeaveValidFor("120s");
    server.StallReply(REFRESH);
    const StreamRecord call(LatestInfo());
    ASSERT_TRUE(UntilStalled());
    // A set saved during the refresh takes precedence over the reply that arrives afterwards. The
    // call still succeeds, shown as one value and the end in "* done".
    UserSessionCache::SaveSelvikToken("after-password-change", "newer", "3600s");
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return call.hasEnded; }));

    EXPECT_EQ(call.text, "* done");
    EXPECT_EQ(UserSessionCache::GetRefreshToken(), "newer");
}

TEST_F(GatewayThread, OneUsersCallIsNeitherRepeatedNorSentLateForTheNext) {
    // The expired token makes the stalled call end in a 401, which would normally cause a refresh
    // and a repeat.
    server.ExpireAccessTokens();
    server.Stall(INFO);
    const StreamRecord call(LatestInfo());
    ASSERT_TRUE(UntilStalled());
    // This call queues behind the stalled one, so the user changes before it is ever sent.
    const StreamRecord waiting(LatestInfo());
    SignOut();
    server.AddAccount("next@selvik.example", "つぎ");
    server.ActOn("next@selvik.example");
    // The new session must exist before the release; otherwise there would be no valid token with
    // which a repeat or the queued call could wrongly go out.
    SignIn();
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return call.hasEnded && waiting.hasEnded; }));
    EXPECT_THAT(waiting.text, HasSubstr("error"));
    EXPECT_THAT(TakePaths(), ElementsAre(INFO));
}

TEST_F(GatewayThread, LockedCallsNeverOverlapWhileFramesAndDirectCallsGoOn) {
    server.Stall(INFO);
    const StreamRecord first(LatestInfo()), second(LatestInfo()), unwanted(LatestInfo());
    // Disposing silences the record but does not take the call out of the queue: the server still
    // receives three requests in the end.
    unwanted.subscription.Dispose();
    ASSERT_TRUE(UntilStalled());
    // The direct call completes while the queue is blocked by the stalled one.
    EXPECT_TRUE(Await(APICommon::StartApi(UserServiceApiClient::CheckAgreement)).Success());
    StepFrames(30);
    EXPECT_EQ(server.Requests(INFO).size(), 1u);

    server.Release();
    // The disposed call reports nothing, so its completion can be seen only in the server's count.
    ASSERT_TRUE(StepUntil([&] { return first.hasEnded && second.hasEnded && server.Requests(INFO).size() == 3; }));
    EXPECT_EQ(first.text + ", " + second.text + ", " + unwanted.text, "* done, * done, ");
    EXPECT_EQ(server.PeakOverlap(INFO), 1);
}

TEST_F(GatewayThread, AWorkerCanWaitForACallUntilTheAppQuits) {
    // Atomic because the worker writes it while the test thread polls it between frames.
    std::atomic<int> coins = 0;
    Workers::Run([&] { coins = LatestInfo().Wait().PointBalance->Paid.value(); });
    ASSERT_TRUE(StepUntil([&] { return coins == sample::COINS; }));

    std::atomic<bool> isWaiting = false, wasCancelled = false;
    server.Stall(INFO);
    // Occupies the queue with the stalled request, so the worker's own call cannot finish before
    // the shutdown.
    LatestInfo().Subscribe();
    Workers::Run([&] {
        isWaiting = true;
        try {
            LatestInfo().Wait();
        } catch (const CancelledError&) {
            wasCancelled = true;
        }
    });
    ASSERT_TRUE(UntilStalled());
    ASSERT_TRUE(StepUntil([&] { return isWaiting.load(); }));
    Frame::Shutdown();
    // Nothing is stepped after Shutdown, so the worker has to have left its wait by the time that
    // returns.
    EXPECT_TRUE(wasCancelled);
}

TEST_F(GatewayThread, ARefreshOutlivesItsCaller) {
    const auto before = UserSessionCache::GetRefreshToken();
    LeaveValidFor("120s");
    const auto poll = []() -> Routine { co_await APICommon::StartApi(UserServiceApiClient::GetLatestInfo); };
    // The routine is stopped at once, yet the refresh it began runs on and stores its result in
    // both the cache and the client.
    Routines::Start(poll()).Stop();
    ASSERT_TRUE(StepUntil([&] { return UserSessionCache::GetRefreshToken() != before; }));
    EXPECT_EQ(ClientToken(), UserSessionCache::GetAccessToken());
}

TEST_F(GatewayThread, EveryFailureIsAServiceError) {
    // The message is chosen by locale without regard to case, so "JA" matches and "en" is passed
    // over. An entry without violations is skipped, and the descriptions follow the message in
    // order.
    server.Fail(INFO, 400, R"({"error": "bad", "code": 5, "details": 7,
        "localized_message": [{"locale": "en", "message": "no"}, {"locale": "JA", "message": "M"}],
        "bad_request": [{}, {"field_violations": [{"description": "D1"}, {"description": "D2"}]}]})");
    const auto refusal = FailureOf(LatestInfo());
    EXPECT_EQ(refusal.ErrorDetail, "bad");
    EXPECT_EQ(refusal.GetFormattedErrorMessage(), "エラーコード: 5\nM\nD1\nD2");

    // Whatever went wrong, the error keeps a status and offers no text for the user.
    const auto expectWithoutMessage = [](int status, const char* what) {
        const auto error = FailureOf(LatestInfo());
        EXPECT_EQ(error.HttpStatusCode, status) << what;
        EXPECT_FALSE(error.HasMessageForUser()) << what;
    };
    // Markup, an array, cut-off JSON and wrongly typed fields must not replace the HTTP status
    // with a parsing failure.
    for (const char* body : {"<html>Bad Gateway</html>", "[1]", R"({"code": 5, "localized_mes)",
                             R"({"code": "x", "bad_request": 1, "localized_message": [{"locale": "en"}, 2]})"}) {
        server.Fail(INFO, 502, body);
        expectWithoutMessage(502, body);
    }
    // The status tells these cases apart: 500 for a success that cannot be parsed, -1 for one
    // without a body, and 0 when no complete reply arrived.
    server.Malform(INFO, "", "<html>");
    expectWithoutMessage(500, "unreadable success");
    server.Malform(INFO, "", "");
    expectWithoutMessage(-1, "success without a body");
    server.LoseReply(INFO);
    expectWithoutMessage(0, "half a reply");
    // Has to come last, since no request can be answered afterwards.
    server.Stop();
    expectWithoutMessage(0, "no server");
}

TEST_F(GatewayThread, AnEmptyObjectIsContentAndAnUntypedReplyNeedsNone) {
    // An empty object is valid content whose fields are all absent, unlike the empty body that
    // fails for the same call. Agree expects no content, so an empty body is fine there.
    server.Malform(INFO, "", "{}");
    EXPECT_FALSE(Await(LatestInfo()).PointBalance);
    server.Malform("/v1/user/agree", "", "");
    EXPECT_NO_THROW(Await(APICommon::CreateApiObservable(UserServiceApiClient::Agree)));
}

TEST_F(GatewayThread, OnlyAReadableDateOfASuccessSetsTheClock) {
    const auto hour = [] { return FormatDateTime(ServerTime::Now(), "yyyy-MM-dd HH"); };
    server.SetReplyHeader(INFO, "Date", "Sun, 06 Nov 1994 08:00:37 GMT");
    Await(LatestInfo());
    EXPECT_EQ(hour(), "1994-11-06 08");

    server.Fail(INFO, 503);
    FailureOf(LatestInfo());
    // The month cannot be read, so the clock stays in 1994 although the call succeeds.
    server.SetReplyHeader(INFO, "Date", "Sun, 06 Xxx 2001 08:49:37 GMT");
    Await(LatestInfo());
    EXPECT_EQ(hour(), "1994-11-06 08");
}

TEST(ServerClock, ComesFromTheHeaderNamedDateInAnyCase) {
    const auto hour = [] { return FormatDateTime(ServerTime::Now(), "yyyy-MM-dd HH"); };
    const std::pair<const char*, const char*> cases[] = {
        {"Date", "1994-11-06 08"}, {"date", "1994-11-06 08"}, {"DATE", "1994-11-06 08"}, {"X-Date", "2001-01-01 00"}};
    for (const auto& [name, expected] : cases) {
        // Reset for each name, so a time set by an earlier case cannot pass for this one; X-Date
        // has to leave it at 2001.
        ServerTime::SetTime(ParseIso8601("2001-01-01T00:00:00Z").value());
        APICommon::detail::SetServerClock({{name, "Sun, 06 Nov 1994 08:49:37 GMT"}});
        EXPECT_EQ(hour(), expected) << name;
    }
}

TEST_F(GatewayThread, AFailedReplysBodyNeverReachesTheLog) {
    const LogCapture log;
    server.Fail(INFO, 502, "<html>email=fan@example.test&password=hunter2\r\nForged: line</html>");
    EXPECT_EQ(FailureOf(LatestInfo()).HttpStatusCode, 502);
    // The escapes become real line breaks once parsed, and the long tail checks that a log line is
    // cut.
    server.Fail(INFO, 400, R"({"error": "bad\r\nForged: line )" + std::string(1000, 'x') + R"(", "code": 5})");
    // The exception keeps the text unaltered: 3 characters, 2 for the line break and 12 more make
    // 17. In the log the break appears as two spaces.
    EXPECT_EQ(FailureOf(LatestInfo()).ErrorDetail.substr(0, 17), "bad\r\nForged: line");

    const auto lines = log.Lines();
    EXPECT_THAT(lines, testing::Contains(HasSubstr("GetLatestInfo: HTTP 502, code 0: ")));
    EXPECT_THAT(lines, testing::Contains(HasSubstr("GetLatestInfo: HTTP 400, code 5: bad  Forged: line xxx")));
    for (const auto& line : lines) {
        EXPECT_THAT(line, Not(HasSubstr("hunter2")));
        EXPECT_EQ(line.find_first_of("\r\n"), line.npos) << line;
        EXPECT_LT(line.size(), 300u);
    }
}

TEST_F(GatewayThread, ATokenThatAnErrorQuotesIsNotLogged) {
    const LogCapture log;
    const auto token = UserSessionCache::GetSelvikToken();
    // Doubled braces are literal ones for fmt. The reply quotes both tokens, which must vanish
    // from the log line and from what() while the rest of the message remains.
    server.Fail(INFO, 400, fmt::format(R"({{"error": "unknown {} {}"}})", token.AccessToken, token.RefreshToken));
    const auto error = FailureOf(LatestInfo());
    for (const std::string& text : {log.Lines().at(0), std::string(error.what())}) {
        EXPECT_THAT(text, HasSubstr("unknown"));
        EXPECT_THAT(text, Not(testing::AnyOf(HasSubstr(token.AccessToken), HasSubstr(token.RefreshToken))));
    }
}

}  // namespace
}  // namespace selvik
