/*
 * Calls the user and debug services against a scripted HTTP server, and checks both the requests
 * that go out and the values, responses or errors that come back. The tests share one
 * configuration object with the service, so a setting changed between two calls applies to the
 * next one. The server answers by path and keeps what it received, which lets a test show that
 * nothing was sent.
 */
#include <thread>

#include <gmock/gmock.h>

#include "api/services/debug_service_api.h"
#include "api/services/user_service_api.h"
#include "support/scripted_server.h"

namespace selvik::api {
namespace {

using namespace testing;

class ApiServiceThread : public Test {
protected:
    static constexpr const char* LOGIN = "/v1/user/login";

    // Gives back the exception as a value so that tests can compare its parts. A login that
    // succeeds yields code -1, which no test expects, so an unexpected success fails the
    // comparison.
    ApiException LoginError() const {
        try {
            users.Login(login);
        } catch (const ApiException& error) {
            return error;
        }
        return {-1, "succeeded"};
    }

    // The order of these members matters: the service is built from the server's URL, and the
    // configuration is taken from the service.
    ScriptedServer server;
    UserServiceApi users{server.Url()};
    std::shared_ptr<Configuration> configuration = users.GetConfiguration();
    SelvikLoginRequest login{.Email = "fan@example.test"};
};

TEST_F(ApiServiceThread, AllFourFormsGiveTheReplyOverOneConnection) {
    // The repeated Date header shows that the last value wins: "1" and then "2" is read as "2".
    server.On(LOGIN,
              {.status = 299, .body = R"({"user":{"nickname":"なぎ"}})", .headers = {{"Date", "1"}, {"Date", "2"}}});
    const SelvikSession expected{.User = {{.Nickname = "なぎ"}}};
    EXPECT_EQ(users.Login(login), expected);
    EXPECT_EQ(users.LoginAsync(login).Get(), expected);
    for (const auto& response : {users.LoginWithHttpInfo(login), users.LoginAsyncWithHttpInfo(login).Get()}) {
        EXPECT_EQ(response.StatusCode, 299);
        EXPECT_EQ(response.Headers.at("Date"), "2");
        EXPECT_EQ(response.Data, expected);
    }
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(ApiServiceThread, SendsTheBareTokenAndOnlyWhenThereIsOne) {
    configuration->AddDefaultHeader("selvik-user-api-version", "1.10.1");
    // No reply is scripted, so the login fails, and only the recorded request matters. The second
    // round overwrites the first key, and its empty token must not leave "abc" behind.
    for (const std::string token : {"abc", ""}) {
        configuration->AddApiKey("Authorization", token);
        configuration->SetUserAgent("agent-" + token);
        LoginError();
        const SeenRequest seen = server.Requests().back();
        EXPECT_EQ(seen.Header("Authorization"), token.empty() ? Text() : token);
        EXPECT_EQ(seen.Header("User-Agent"), "agent-" + token);
        EXPECT_EQ(seen.Header("selvik-user-api-version"), "1.10.1");
        EXPECT_EQ(seen.Header("Accept"), "application/json");
        EXPECT_EQ(seen.Header("Accept-Encoding"), std::nullopt);
    }
}

TEST_F(ApiServiceThread, MapsFailuresToErrorCodes) {
    // This has to come before the path is scripted, since it relies on the server's answer for an
    // unknown path.
    const ApiException missing = LoginError();
    EXPECT_EQ(missing.ErrorCode, 404);
    EXPECT_STREQ(missing.what(), "Error calling Login: not found");
    EXPECT_EQ(missing.ErrorContent(), "not found");

    // A body that is not JSON becomes code 500 with no error content.
    server.On(LOGIN, {.body = "<html>"});
    EXPECT_EQ(LoginError().ErrorCode, 500);
    EXPECT_EQ(LoginError().ErrorContent(), std::nullopt);

    // Code 0 stands for a call that got no HTTP reply, whether refused here or timed out below.
    configuration->SetBasePath(RefusingUrl());
    EXPECT_EQ(LoginError().ErrorCode, 0);

    server.On(LOGIN, {.fault = ScriptedReply::Fault::Stall});
    // The base path still points at the refusing URL, so it must go back before the stalled reply
    // can be tested.
    configuration->SetBasePath(server.Url());
    configuration->SetTimeout(20);
    const ApiException late = LoginError();
    EXPECT_EQ(late.ErrorCode, 0);
    EXPECT_THAT(late.ErrorContent(), Optional(HasSubstr("out")));
}

TEST_F(ApiServiceThread, ARedirectIsAFailureAndTakesThePasswordNowhere) {
    ScriptedServer other;
    // A login that followed the redirect would succeed here, giving -1 instead of the status and
    // leaving a request on this server.
    other.On(LOGIN, {.body = "{}"});
    login.Password = "hunter2";
    for (const int status : {301, 302, 303, 307, 308}) {
        server.On(LOGIN, {.status = status, .body = "moved", .headers = {{"Location", other.Url(LOGIN)}}});
        EXPECT_EQ(LoginError().ErrorCode, status);
    }
    EXPECT_THAT(other.Requests(), IsEmpty());
}

TEST_F(ApiServiceThread, ABadCallFailsItsTaskAndSendsNothing) {
    // The missing body does not throw here. The task holds the error until Get.
    const auto task = users.LoginAsyncWithHttpInfo(std::nullopt);
    const auto message = StrEq("Missing required parameter 'body' when calling UserServiceApi->Login");
    EXPECT_THAT([&] { task.Get(); }, Throws<ApiException>(AllOf(Field(&ApiException::ErrorCode, 400),
                                                                Property(&ApiException::what, message))));
    EXPECT_THROW(users.Agree(std::nullopt), ApiException);

    configuration->AddDefaultHeader("Accept", "text/plain");
    EXPECT_TRUE(users.LoginAsync(login).Error());
    EXPECT_THAT(server.Requests(), IsEmpty());
}

TEST_F(ApiServiceThread, TheExceptionFactoryDecidesWhatFails) {
    server.On(LOGIN, {.status = 500, .body = "{}"});
    // Without a factory even status 500 counts as a reply, and its body is read as usual.
    users.SetExceptionFactory(nullptr);
    EXPECT_EQ(users.LoginWithHttpInfo(login).StatusCode, 500);
    // This factory throws instead of returning an exception, and the caller must receive that very
    // type, not an ApiException.
    users.SetExceptionFactory(
        [](std::string_view, const HttpReply&) -> std::exception_ptr { throw std::range_error(""); });
    EXPECT_THROW(users.Login(login), std::range_error);
}

TEST_F(ApiServiceThread, AnUntypedOperationTakesBytesAndMayGetNothingBack) {
    server.On("/v1/user/agree", {.status = 204});
    EXPECT_FALSE(users.Agree(Bytes(std::make_shared<std::string>("not JSON"))));
    users.Agree(JsonValue::Read("[ 1 ]").value());
    EXPECT_THAT(server.Requests(),
                ElementsAre(Field(&SeenRequest::body, "not JSON"), Field(&SeenRequest::body, "[1]")));
}

TEST_F(ApiServiceThread, ACallOutlivesItsServiceAndItsTask) {
    server.On(LOGIN, {.body = "{}", .fault = ScriptedReply::Fault::Stall});
    // Both the service and the task are temporaries, gone by the end of this statement while the
    // request is still open.
    UserServiceApi(server.Url()).LoginAsync(login);
    const auto task = UserServiceApi(server.Url()).LoginAsync(login);
    server.WaitForRequests(2);
    EXPECT_FALSE(task.IsCompleted());
    server.Release();
    EXPECT_EQ(task.Get(), SelvikSession{});
    EXPECT_TRUE(task.IsCompleted());
}

TEST_F(ApiServiceThread, ConcurrentCallsKeepTheirOwnSettingsAndReplies) {
    server.On("/v1/debug/echo", [](const SeenRequest& seen) { return ScriptedReply{.body = seen.body}; });
    const DebugServiceApi debug(configuration);
    // Declared after the service, so the threads are joined before it is destroyed.
    std::vector<std::jthread> callers;
    for (int caller = 0; caller < 4; ++caller) {
        callers.emplace_back([&, caller] {
            for (int i = 0; i < 25; ++i) {
                // The values do not overlap between callers (0 to 24, 100 to 124, up to 324), so a
                // reply that reached the wrong caller would show.
                const SelvikStringMessage message{.Value = std::to_string(caller * 100 + i)};
                configuration->SetUserAgent(*message.Value);
                configuration->AddApiKey("Authorization", *message.Value);
                configuration->SetTimeout(200000 + i);
                EXPECT_EQ(debug.Echo(message), message);
            }
        });
    }
}

}  // namespace
}  // namespace selvik::api
