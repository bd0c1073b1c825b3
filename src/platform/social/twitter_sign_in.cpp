/*
 * Signs a user in through the browser with three-legged OAuth 1.0a and keeps the resulting session
 * for signed API calls. `LogIn` makes an `Attempt` and hands it to `Run` on a worker, which gets a
 * request token, has the main thread open the browser, waits on the loopback port and trades the
 * verifier for an access token. Results are posted back to the main thread, where the first call
 * of `Succeed` or `Fail` settles the attempt and later ones do nothing. `stopped` carries the news
 * the other way, to end the worker's wait.
 */
#include "platform/social/twitter_sign_in.h"

#include <atomic>
#include <charconv>
#include <memory>

#include <fmt/format.h>

#include "platform/base/log.h"
#include "platform/device/device.h"
#include "platform/device/settings.h"
#include "platform/http/http.h"
#include "platform/social/loopback_callback.h"
#include "platform/tasks/main_thread.h"
#include "platform/tasks/waits.h"
#include "platform/tasks/workers.h"

namespace selvik {
namespace {

/// How long the browser may take before the sign-in is given up.
constexpr auto SIGN_IN_LIMIT = std::chrono::minutes(10);

// A `fmt` pattern whose one gap takes the outcome, so a literal brace added here, for a style rule
// say, must be doubled.
constexpr const char* DONE_PAGE =
    "<!doctype html><meta charset=utf-8><title>Selvik</title>"
    "<p>{}</p><p>このページを閉じて、アプリにお戻りください。</p>";

struct Config {
    std::string baseUrl;
    std::string consumerKey;
    std::string consumerSecret;
};

/// One sign-in from `LogIn` to its callback. Its end is decided on the main thread, once.
struct Attempt {
    // Gets no session when the user declines, when another `LogIn` takes over, or on `LogOut`;
    // these do not count as failures.
    std::function<void(std::optional<TwitterSession>)> onSuccess;
    std::function<void(std::string)> onFailure;
    // Atomic because the worker reads it while the main thread may set it. It can be set without
    // `isOver` when the app exits, and then neither callback is called.
    std::atomic<bool> stopped = false;
    bool isOver = false;

    void Succeed(std::optional<TwitterSession> session);
    void Fail(std::string message) {
        if (isOver) return;
        isOver = true;
        stopped = true;
        if (onFailure) onFailure(std::move(message));
    }
};

// No lock guards this, so it belongs to the main thread. The worker gets its own copy of the
// config and does not touch the rest.
struct State {
    Config config;
    std::optional<TwitterSession> session;
    std::shared_ptr<Attempt> attempt;
};

State& Current() {
    static State state;
    return state;
}

// Stores the session before the callback, so that the callback can already read it through
// `Session`. An empty result leaves an earlier session in place. The `isOver` check also stops a
// late result from signing the user in again after `LogOut`.
void Attempt::Succeed(std::optional<TwitterSession> session) {
    if (isOver) return;
    isOver = true;
    stopped = true;
    if (session) Current().session = session;
    if (onSuccess) onSuccess(std::move(session));
}

// Gives the first match. A missing field and an empty one look the same, and the callers below
// treat both as missing.
std::string Field(const HttpFields& fields, std::string_view name) {
    for (const auto& [key, value] : fields)
        if (key == name) return value;
    return {};
}

// `extra` travels in the signed header and not in a body. The "POST" that is signed must agree
// with `method`, or the signature will not match.
HttpRequest SignedPost(const std::string& url, const OAuth1Credentials& credentials, const HttpFields& extra) {
    return {.url = url,
            .method = HttpMethod::Post,
            .headers = {{"Authorization", OAuth1Header("POST", url, {}, credentials, {}, extra)},
                        {"Content-Type", "application/x-www-form-urlencoded"}},
            .timeout = std::chrono::seconds(30)};
}

/// Runs on a worker: the request token, the browser, its return, and the access token.
void Run(const std::shared_ptr<Attempt>& attempt, Config config) {
    const auto fail = [attempt](std::string message) {
        MainThread::Post([attempt, message = std::move(message)]() mutable { attempt->Fail(std::move(message)); });
    };
    // The wait for the browser can be long, and must not hold up the app's exit, which joins the workers.
    struct EndOnExit {
        // Shared, because the job below may still be using the signal when `Run` has returned.
        std::shared_ptr<Workers::Signal> ended = std::make_shared<Workers::Signal>();
        // Runs on every way out of `Run`, exceptions included; otherwise the job below would wait
        // on after the sign-in is over.
        ~EndOnExit() { ended->Set(); }
    } const guard;
    // A second job that sleeps until the attempt ends. If its wait is cancelled it sets `stopped`,
    // which the loopback wait looks at between polls.
    Workers::Run([attempt, ended = guard.ended] {
        try {
            ended->Wait();
        } catch (const CancelledError&) {
            attempt->stopped = true;
        }
    });

    std::unique_ptr<LoopbackCallback> callback;
    try {
        // Listens before the request token is asked for, because the chosen port is part of the
        // callback address sent with that request.
        callback = std::make_unique<LoopbackCallback>();
    } catch (const std::exception& error) {
        return fail(error.what());
    }
    const OAuth1Credentials consumer{config.consumerKey, config.consumerSecret, "", ""};
    const HttpReply requested = FetchHttp(
        SignedPost(config.baseUrl + "oauth/request_token", consumer, {{"oauth_callback", callback->Address()}}));
    if (requested.Failed()) return fail("the request token was refused: " + requested.ErrorText());
    const HttpFields requestFields = DecodeFields(requested.body);
    const std::string requestToken = Field(requestFields, "oauth_token");
    const std::string requestSecret = Field(requestFields, "oauth_token_secret");
    // The check for an empty token also matters further down: a return without a "denied" field
    // would otherwise equal it and pass for a refusal.
    if (requestToken.empty() || Field(requestFields, "oauth_callback_confirmed") != "true")
        return fail("the request token reply is incomplete");

    MainThread::Post([attempt, url = config.baseUrl + "oauth/authorize?oauth_token=" + PercentEncode(requestToken)] {
        // The attempt may have been replaced or logged out while this was queued, and then no
        // browser should open.
        if (attempt->isOver) return;
        // Already on the main thread, so `Fail` is called directly. It sets `stopped`, which ends
        // the worker's wait as well.
        if (!Device::Current().OpenUrl(url)) attempt->Fail("the browser could not be opened");
    });

    // Only the return that carries our own request token counts; any other caller of the port is turned away.
    std::string verifier;
    bool isDenied = false;
    // The lambda may capture locals by reference since `Wait` calls it on this thread before
    // returning. An empty text from it means 400 and further waiting.
    const auto returned = callback->Wait(
        attempt->stopped, std::chrono::steady_clock::now() + SIGN_IN_LIMIT, [&](const std::string& query) {
            const HttpFields fields = DecodeFields(query);
            if (Field(fields, "denied") == requestToken) {
                isDenied = true;
                return fmt::format(DONE_PAGE, "連携をキャンセルしました。");
            }
            if (Field(fields, "oauth_token") != requestToken || Field(fields, "oauth_verifier").empty())
                return std::string();
            verifier = Field(fields, "oauth_verifier");
            return fmt::format(DONE_PAGE, "連携の手続きが終わりました。");
        });
    if (!returned) {
        // With `stopped` set, the attempt was settled elsewhere or the app is exiting, so only a
        // real timeout is reported.
        if (!attempt->stopped) fail("the sign-in was not finished in time");
        return;
    }
    if (isDenied) {
        MainThread::Post([attempt] { attempt->Succeed(std::nullopt); });
        return;
    }

    // Signed with the request token and its secret, which this step trades for the lasting pair.
    const HttpReply accessed = FetchHttp(SignedPost(
        config.baseUrl + "oauth/access_token", {config.consumerKey, config.consumerSecret, requestToken, requestSecret},
        {{"oauth_verifier", verifier}}));
    if (accessed.Failed()) return fail("the access token was refused: " + accessed.ErrorText());
    const HttpFields accessFields = DecodeFields(accessed.body);
    TwitterSession session{
        .userName = Field(accessFields, "screen_name"),
        .authToken = {Field(accessFields, "oauth_token"), Field(accessFields, "oauth_token_secret")}};
    const std::string userId = Field(accessFields, "user_id");
    const auto [end, error] = std::from_chars(userId.data(), userId.data() + userId.size(), session.userId);
    // `from_chars` stops at the first character that is no digit, so the end is checked too: "12a"
    // would otherwise pass as 12. An empty id gives an error.
    if (session.authToken.token.empty() || session.authToken.secret.empty() || error != std::errc() ||
        end != userId.data() + userId.size())
        return fail("the access token reply is incomplete");
    MainThread::Post([attempt, session = std::move(session)]() mutable { attempt->Succeed(std::move(session)); });
}

}  // namespace

namespace TwitterSignIn {

void Initialize() {
    const Settings& settings = Settings::Current();
    Config& config = Current().config;
    config.baseUrl = settings.twitterBaseUrl;
    // `Url` and `Run` append paths directly, so the base must end in one slash. An empty base
    // stays empty, which `LogIn` takes to mean that nothing is set up.
    if (!config.baseUrl.empty() && !config.baseUrl.ends_with('/')) config.baseUrl += '/';
    config.consumerKey = settings.twitterConsumerKey;
    config.consumerSecret = settings.twitterConsumerSecret;
}

OAuth1Credentials Consumer() {
    const Config& config = Current().config;
    return {config.consumerKey, config.consumerSecret, "", ""};
}

// `path` must not begin with a slash, as the base already ends with one.
std::string Url(const std::string& path) { return Current().config.baseUrl + path; }

std::optional<TwitterSession> Session() { return Current().session; }

void LogIn(std::function<void(std::optional<TwitterSession>)> onSuccess,
           std::function<void(std::string message)> onFailure) {
    State& state = Current();
    // Settles the earlier attempt with no session, so its caller hears back and its worker stops
    // waiting. Does nothing if that attempt is already over.
    if (state.attempt) state.attempt->Succeed(std::nullopt);
    auto attempt = std::make_shared<Attempt>();
    attempt->onSuccess = std::move(onSuccess);
    attempt->onFailure = std::move(onFailure);
    state.attempt = attempt;
    // Here `onFailure` runs before `LogIn` returns, unlike failures from the worker, which arrive
    // later.
    if (state.config.baseUrl.empty() || state.config.consumerKey.empty())
        return attempt->Fail("the sign-in is not set up: twitterBaseUrl and twitterConsumerKey are needed");
    Workers::Run([attempt, config = state.config] { Run(attempt, config); });
}

void LogOut() {
    State& state = Current();
    state.session.reset();
    // Takes the attempt out of the state before its callback runs, so that a `LogIn` made from
    // that callback is not overwritten.
    if (const auto attempt = std::exchange(state.attempt, nullptr)) attempt->Succeed(std::nullopt);
}

}  // namespace TwitterSignIn

// `resource` is the bare name: "users/show" becomes "1.1/users/show.json" under the base address.
Task<HttpReply> TwitterApiClient::Get(std::string resource, HttpFields parameters) const {
    std::string url = TwitterSignIn::Url("1.1/" + resource + ".json");
    if (!parameters.empty()) url += "?" + EncodeFields(parameters);
    // The parameters are signed as part of `url`, so the form is passed empty; giving them there
    // too would count them twice.
    const HttpTransfer transfer({.url = url,
                                 .headers = {{"Authorization", OAuth1Header("GET", url, {}, credentials)}},
                                 .timeout = std::chrono::seconds(30),
                                 .maxBodyBytes = 1 << 20});
    // Yields until the transfer is done and does not block. The lambda's reference stays valid
    // because `transfer` lives in the coroutine's frame across the wait.
    co_await Until([&] { return transfer.IsDone(); });
    co_return std::move(transfer.Reply());
}

}  // namespace selvik
