#include "platform/http/http.h"

#include <csignal>
#include <thread>

#include <gmock/gmock.h>
#include <sys/resource.h>

#include "platform/base/files.h"
#include "support/scripted_server.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

using namespace testing;
using namespace std::literals;
using Fault = ScriptedReply::Fault;

class HttpThread : public Test {
protected:
    HttpReply Get(std::string_view target) { return FetchHttp({.url = server.Url(target)}); }
    HttpRequest Download(std::string_view target) { return {.url = server.Url(target), .saveTo = file}; }
    auto FileCount() { return std::distance(std::filesystem::directory_iterator(folder.Path()), {}); }

    static void WaitForHalf(const HttpTransfer& transfer) {
        while (transfer.Progress() < 0.5f && !transfer.IsDone()) std::this_thread::yield();
    }

    ScriptedServer server;
    TempFolder folder;
    std::filesystem::path file = folder / "file";
};

TEST_F(HttpThread, KeepsEscapesAndTheConnection) {
    server.On("/a/b/c", {.body = "x\0y"s, .headers = {{"X-Twice", "1"}, {"X-Twice", "2"}}});
    const HttpReply reply = Get("/a%2fb%2Fc?d=%2f%2F");
    EXPECT_EQ(reply.ErrorText(), "");
    EXPECT_EQ(reply.body, "x\0y"s);
    EXPECT_THAT(reply.headers, Contains(Key("X-Twice")).Times(2));
    EXPECT_EQ(FindHeader(reply.headers, "x-twice"), "2");
    EXPECT_EQ(server.Requests().at(0).target, "/a%2fb%2Fc?d=%2f%2F");

    EXPECT_EQ(Get("/missing").ErrorText(), "HTTP 404");
    EXPECT_EQ(server.ConnectionCount(), 1);
}

TEST_F(HttpThread, PostsAFormAndTheNextRequestCarriesNothingOfIt) {
    auto request = HttpRequest::Form(server.Url("/token"), {{"grant", "a:b c"}, {"名", "&="}});
    request.headers.emplace_back("Authorization", "token");
    FetchHttp(request);
    const SeenRequest seen = server.Requests().at(0);
    EXPECT_EQ(seen.method, "POST");
    EXPECT_EQ(seen.body, "grant=a%3Ab%20c&%E5%90%8D=%26%3D");
    EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");

    // The transfer handle is used again.
    Get("/after");
    const SeenRequest after = server.Requests().at(1);
    EXPECT_EQ(after.method, "GET");
    EXPECT_EQ(after.body, "");
    EXPECT_EQ(after.Header("Content-Type"), std::nullopt);
    EXPECT_EQ(after.Header("Authorization"), std::nullopt);
}

TEST_F(HttpThread, FollowsRedirectsWithoutHandingTheTokenToAnotherServer) {
    ScriptedServer other;
    other.On("/there", {.body = "arrived"});
    server.On("/here", {.status = 302, .body = "moved", .headers = {{"Location", other.Url("/there")}}});
    const HttpReply reply = FetchHttp({.url = server.Url("/here"), .headers = {{"Authorization", "secret"}}});
    EXPECT_EQ(reply.body, "arrived");
    EXPECT_EQ(reply.url, other.Url("/there"));
    EXPECT_FALSE(FindHeader(reply.headers, "Location"));
    EXPECT_FALSE(other.Requests().at(0).Header("Authorization"));
}

TEST(HttpRedirect, StaysOnHttpsAndKeepsAPostAtItsOrigin) {
    struct Case {
        HttpMethod method;
        const char* from;
        const char* to;
        bool mayGo;
    };
    const Case cases[] = {
        {HttpMethod::Get, "https://a.example/x", "https://b.example/y", true},
        {HttpMethod::Get, "http://a.example/x", "https://a.example/x", true},
        {HttpMethod::Get, "http://a.example/x", "http://b.example:81/y", true},
        {HttpMethod::Get, "https://a.example/x", "http://a.example/x", false},
        {HttpMethod::Get, "HTTPS://a.example/x", "HTTP://a.example/x", false},
        {HttpMethod::Get, "https://a.example/x", "file:///etc/passwd", false},
        {HttpMethod::Get, "https://a.example/x", "ftp://a.example/x", false},
        {HttpMethod::Post, "https://a.example/login", "https://a.example:443/v2/login", true},
        {HttpMethod::Post, "https://A.example/login", "https://a.EXAMPLE/other", true},
        {HttpMethod::Post, "https://a.example/login", "https://b.example/login", false},
        {HttpMethod::Post, "https://a.example/login", "https://a.example:444/login", false},
        {HttpMethod::Post, "http://a.example/login", "https://a.example/login", false},
        {HttpMethod::Post, "http://127.0.0.1:1/login", "http://user@127.0.0.2:1/login", false},
    };
    for (const auto& [method, from, to, mayGo] : cases)
        EXPECT_EQ(MayRedirect(method, from, to), mayGo) << from << " -> " << to;
}

TEST(HttpOrigin, TellsLoopbackHostsFromOthers) {
    for (const char* url :
         {"http://127.0.0.1:5/", "http://localhost/", "http://[::1]:8/", "http://127.9.9.9/", "http://0x7f000001/"})
        EXPECT_TRUE(IsLoopbackHost(OriginOf(url).value().host)) << url;
    for (const char* url : {"http://127.0.0.1.example/", "http://localhost.example/", "http://10.0.0.1/",
                            "http://128.0.0.1/", "http://127.0.0.256/"}) {
        const auto origin = OriginOf(url);
        EXPECT_TRUE(!origin || !IsLoopbackHost(origin->host)) << url;
    }
    EXPECT_EQ(OriginOf("ftp://a.example/"), std::nullopt);
    EXPECT_EQ(OriginOf("a.example/x"), std::nullopt);
    EXPECT_EQ(OriginOf("https://a.example/x"), (HttpOrigin{"https", "a.example", 443}));
}

TEST_F(HttpThread, APostIsNeverRedirectedWithItsBodyToAnotherServer) {
    ScriptedServer other;
    other.On("/login", {.body = "welcome"});
    server.On("/login", {.status = 307, .headers = {{"Location", other.Url("/login")}}});
    server.On("/moved", {.status = 308, .headers = {{"Location", "/login-here"}}});
    server.On("/login-here", {.body = "here"});
    const auto post = [](std::string url) {
        return FetchHttp({.url = std::move(url), .method = HttpMethod::Post, .body = "password=hunter2"});
    };

    const HttpReply refused = post(server.Url("/login"));
    EXPECT_EQ(refused.status, 0);
    EXPECT_THAT(refused.transportError, HasSubstr("307"));
    EXPECT_THAT(other.Requests(), IsEmpty());

    // Within its own server a POST goes where it is sent, body and all.
    const HttpReply followed = post(server.Url("/moved"));
    EXPECT_EQ(followed.body, "here");
    EXPECT_EQ(server.Requests().back().body, "password=hunter2");
}

TEST_F(HttpThread, ARequestThatFollowsNoRedirectFailsWithTheRedirect) {
    ScriptedServer other;
    server.On("/here", {.status = 302, .body = "moved", .headers = {{"Location", other.Url("/there")}}});
    const HttpReply reply = FetchHttp({.url = server.Url("/here"), .followsRedirects = false});
    EXPECT_EQ(reply.status, 302);
    EXPECT_TRUE(reply.Failed());
    EXPECT_EQ(reply.ErrorText(), "HTTP 302");
    EXPECT_THAT(other.Requests(), IsEmpty());
}

TEST_F(HttpThread, ReportsWhyNoReplyArrived) {
    WriteFileAtomically(file, "private");
    server.On("/local", {.status = 302, .headers = {{"Location", "file://" + file.string()}}});
    server.On("/loop", {.status = 302, .headers = {{"Location", "/loop"}}});
    server.On("/cut", {.body = "1234", .fault = Fault::CutHalfway});
    server.On("/stall", {.fault = Fault::Stall});
    server.On("/large", {.body = "1234"});
    const HttpRequest requests[] = {
        {.url = "file://" + file.string()},
        {.url = ""},
        {.url = RefusingUrl()},
        {.url = server.Url("/local")},
        {.url = server.Url("/loop")},
        {.url = server.Url("/cut")},
        {.url = server.Url("/stall"), .timeout = 20ms},
        {.url = server.Url("/stall"), .stallTimeout = 1s},
        {.url = server.Url("/large"), .maxBodyBytes = 3},
        {.url = server.Url("/large"), .headers = {{"A", "b\r\nForged: c"}}},
        {.url = server.Url("/large"), .saveTo = folder / "no-folder/file"},
    };
    for (const HttpRequest& request : requests) {
        const HttpReply reply = FetchHttp(request);
        EXPECT_EQ(reply.status, 0) << request.url;
        EXPECT_EQ(reply.body, "") << request.url;
        EXPECT_NE(reply.ErrorText(), "") << request.url;
    }
}

TEST_F(HttpThread, RefusesAnUntrustedCertificate) {
    WithUntrustedServer(
        [](const std::string& url) { EXPECT_THAT(FetchHttp({.url = url}).transportError, HasSubstr("certificate")); });
}

TEST_F(HttpThread, NeverRepeatsAPostWhoseReplyWasLost) {
    server.On("/pay", {.fault = Fault::Drop});
    Get("/keeps-the-connection");
    EXPECT_EQ(FetchHttp({.url = server.Url("/pay"), .method = HttpMethod::Post}).status, 0);
    EXPECT_EQ(server.Requests().size(), 2u);
}

TEST_F(HttpThread, AFileAppearsOnlyWhenWholeAndDoesNotHoldUpOtherRequests) {
    server.On("/big", {.body = std::string(1000, 'a'), .repeat = 1000, .fault = Fault::StallHalfway});
    WriteFileAtomically(folder / "file.part", std::string(2'000'000, 'z'));
    HttpRequest request = Download("/big");
    request.maxBodyBytes = 10;
    const HttpTransfer transfer(request);
    WaitForHalf(transfer);
    EXPECT_EQ(transfer.Progress(), 0.5f);
    EXPECT_FALSE(exists(file));
    EXPECT_EQ(Get("/other").status, 404);
    EXPECT_TRUE(FetchHttp(request).Failed());

    server.Release();
    EXPECT_EQ(transfer.Reply().ErrorText(), "");
    EXPECT_EQ(transfer.Progress(), 1);
    EXPECT_TRUE(ReadFile(file) == std::string(1'000'000, 'a'));
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(HttpThread, AFailedDownloadLeavesTheOldFile) {
    WriteFileAtomically(file, "old");
    server.On("/cut", {.body = "1234", .fault = Fault::CutHalfway});
    server.On("/unmodified", {.status = 304});
    server.On("/slow", {.body = "1234", .fault = Fault::StallHalfway});
    server.On("/large", {.body = "1234", .repeat = 1000});
    for (const char* target : {"/cut", "/unmodified", "/missing"})
        EXPECT_TRUE(FetchHttp(Download(target)).Failed()) << target;

    HttpTransfer aborted(Download("/slow"));
    WaitForHalf(aborted);
    aborted.Abort();
    EXPECT_EQ(aborted.Reply().transportError, "Request aborted");

    // A limit on file size stands in for a full disk.
    rlimit usual;
    getrlimit(RLIMIT_FSIZE, &usual);
    const rlimit tight{100, usual.rlim_max};
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tight);
    const HttpReply unwritten = FetchHttp(Download("/large"));
    setrlimit(RLIMIT_FSIZE, &usual);
    EXPECT_THAT(unwritten.transportError, HasSubstr("Cannot write"));

    EXPECT_EQ(ReadFile(file), "old");
    EXPECT_EQ(FileCount(), 1);
}

TEST_F(HttpThread, DroppingATransferFreesItsFileForTheNext) {
    server.On("/slow", {.body = "1234", .fault = Fault::StallHalfway});
    server.On("/empty", ScriptedReply{});
    WaitForHalf(HttpTransfer(Download("/slow")));
    EXPECT_EQ(FetchHttp(Download("/empty")).ErrorText(), "");
    EXPECT_EQ(ReadFile(file), "");
}

TEST(HttpThreadExit, EndsRequestsThatAreUnderWay) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto exitDuringARequest = [] {
        static ScriptedServer server;
        server.On("/stall", {.fault = Fault::Stall});
        SendHttp({.url = server.Url("/stall"), .stallTimeout = 0s},
                 [](const HttpReply& reply) { std::fputs(reply.transportError.c_str(), stderr); });
        server.WaitForRequests(1);
        std::exit(0);
    };
    EXPECT_EXIT(exitDuringARequest(), ExitedWithCode(0), "Request aborted");
}

}  // namespace
}  // namespace selvik
