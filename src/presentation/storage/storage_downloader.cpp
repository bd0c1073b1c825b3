/*
 * Downloads an object in two steps: GetAccessToken trades a signed assertion for a bearer token
 * unless the last one is still fresh, and DownloadAsync then asks for the object with it. Both go
 * through Send, which turns a transfer into either content or an error text. Concurrent downloads
 * share the token, its time and the exchange flag, so those who come during an exchange wait for
 * its end and use what it left.
 */
#include "presentation/storage/storage_downloader.h"

#include <nlohmann/json.hpp>

#include "core/log/live_debug.h"
#include "platform/base/json.h"
#include "platform/device/settings.h"
#include "platform/http/http.h"
#include "platform/tasks/waits.h"
#include "presentation/storage/json_web_token.h"

namespace selvik {
namespace {

Task<StepResult<std::string>> Send(HttpRequest request) {
    // The transfer lives in the coroutine's frame, so the reference in the lambda stays valid over
    // all the frames of waiting.
    const HttpTransfer transfer(std::move(request));
    co_await Until([&] { return transfer.IsDone(); });
    auto& reply = transfer.Reply();
    if (reply.Failed()) co_return {.error = reply.ErrorText()};
    co_return {.content = std::move(reply.body)};
}

/// Empty when the reply holds none.
std::string AccessTokenIn(std::string_view reply) {
    // Malformed JSON, a missing key and a value that is not a string all come out as an empty
    // string, which leaves the caller one case to test.
    try {
        const auto json = ParseJson(reply);
        const auto found = json.find("access_token");
        return found != json.end() && found->is_string() ? found->get<std::string>() : "";
    } catch (const JsonError&) {
        return "";
    }
}

}  // namespace

Routine GCPStorageDownloader::GetAccessToken() {
    // A venue asks for all its pictures at once, and they share one exchange.
    if (isExchanging) co_return co_await Until([this] { return !isExchanging; });
    // The time starts far in the past, so the first call goes on to the exchange. With a token
    // taken at 100 s, a call at 3099 s returns here and one at 3100 s fetches a new token.
    if (Clock::RealTime() - prevTokenTime < TOKEN_REFLASH_SECONDS) co_return;

    // Nothing is awaited between the test of the flag and this line, so a caller that comes while
    // the exchange is waiting finds it raised.
    isExchanging = true;
    // Also when the caller goes away during the exchange, so that the next one is not left waiting.
    struct Lowered {
        bool& flag;
        ~Lowered() { flag = false; }
    } const exchanging{isExchanging};

    const auto& settings = Settings::Current();
    const HttpFields form{{"grant_type", "urn:ietf:params:oauth:grant-type:jwt-bearer"},
                          {"assertion", GoogleJsonWebToken::Create(settings.storageAccount, settings.storageKeyFile,
                                                                   settings.storageKeyPassword)}};
    auto exchange = HttpRequest::Form(settings.storageTokenUrl, form);
    // The signed assertion is for the token endpoint alone.
    exchange.followsRedirects = false;
    const auto reply = co_await Send(std::move(exchange));
    if (!reply.Success()) co_return LiveDebug::LogError(reply.error);

    auto fresh = AccessTokenIn(reply.content);
    if (fresh.empty()) co_return LiveDebug::LogError("The token reply holds no access token");
    // Token and time change together, past every early return. A failed exchange therefore leaves
    // the old time too, and that is what makes the next call try again.
    token = std::move(fresh);
    prevTokenTime = Clock::RealTime();
}

Task<StepResult<std::string>> GCPStorageDownloader::DownloadAsync(std::string filePath) {
    co_await GetAccessToken();
    // GetAccessToken returns no result, so an empty token is the sign that no exchange has
    // succeeded yet. After a failed renewal the earlier token is sent, and the store's answer
    // decides.
    if (token.empty()) co_return {.error = "Get Token Error"};
    const auto& settings = Settings::Current();
    // Bucket and object name must each fill one segment of the URL's path, hence the encoding.
    // `alt=media` asks for the object's bytes instead of its metadata.
    co_return co_await Send(
        {.url = settings.storageBaseUrl + "/storage/v1/b/" + PercentEncode(settings.storageBucket) + "/o/" +
                PercentEncode(filePath) + "?alt=media",
         .headers = {{"Authorization", "Bearer " + token}, {"Content-Type", "application/octet-stream"}}});
}

}  // namespace selvik
