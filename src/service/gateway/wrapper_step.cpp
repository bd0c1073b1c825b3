/*
 * Turns a failed call into a `SelvikException` and sets the server clock from a successful reply.
 * ApiCommonPostProcess() takes one of the two paths for each completed task. On the failure path,
 * the error text is masked before it reaches the log or the exception.
 */
#include "service/gateway/wrapper_step.h"

#include <algorithm>
#include <array>

#include <fmt/format.h>
#include <strings.h>

#include "api/client/configuration.h"
#include "core/log/live_debug.h"
#include "core/time/server_time.h"
#include "platform/base/iso8601.h"
#include "platform/base/log.h"
#include "platform/streams/errors.h"
#include "service/errors/error_root_response.h"
#include "service/session/user_session_cache.h"

namespace selvik::APICommon {
namespace {

/// "Sun, 06 Nov 1994 08:49:37 GMT"
std::optional<DateTime> ParseHttpDate(std::string_view text) {
    constexpr std::array MONTHS = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // The fixed length keeps every substr() below in range. The sample above becomes
    // "1994-11-06T08:49:37".
    if (text.size() != 29 || !text.ends_with(" GMT")) return std::nullopt;
    // An unknown name is found at the end, index 12, and so gives month 13.
    const auto month = std::find(MONTHS.begin(), MONTHS.end(), text.substr(8, 3)) - MONTHS.begin() + 1;
    return ParseIso8601(
        fmt::format("{}-{:02}-{}T{}", text.substr(12, 4), month, text.substr(5, 2), text.substr(17, 8)));
}

/// An error body may quote the request.
std::string WithoutTokens(std::string text) {
    constexpr std::string_view MASK = "********";
    // The client's key and the stored access token can differ, as after ClearAccessToken(), so
    // both are masked.
    for (const auto& token : {api::Configuration::Default()->GetApiKeyWithPrefix("Authorization"),
                              UserSessionCache::GetAccessToken(), UserSessionCache::GetRefreshToken()}) {
        // An empty token would match at every position, and the loop below would insert masks
        // without end.
        if (token.empty()) continue;
        for (auto at = text.find(token); at != text.npos; at = text.find(token, at + MASK.size()))
            text.replace(at, token.size(), MASK);
    }
    return text;
}

/// "Login", of "Error calling Login: ...".
std::string_view CallName(const api::ApiException& error) {
    // The result is a view into the exception's message and must not outlive it.
    constexpr std::string_view PREFIX = "Error calling ";
    std::string_view message = error.what();
    if (!message.starts_with(PREFIX)) return "A call";
    message.remove_prefix(PREFIX.size());
    return message.substr(0, message.find(':'));
}

}  // namespace

// The log gets the status, the service's code and its short text, never the body: a proxy's page that echoes the
// request would put a password there.
SelvikException detail::ToSelvikException(const std::exception_ptr& failure) {
    const auto* error = ErrorAs<api::ApiException>(failure);
    if (!error || error->ErrorCode == 0 || !error->ErrorContent()) {
        LiveDebug::LogError(OneLine(WithoutTokens(ErrorText(failure))));
        // A failure with an HTTP code but no content goes on, so that the exception still carries
        // the code.
        if (!error || error->ErrorCode == 0) return {};
    }
    const auto body = ErrorRootResponse::Read(error->ErrorContent().value_or(""));
    // Without content the failure has been logged above, and this test prevents a second entry.
    if (error->ErrorContent())
        LiveDebug::LogError(fmt::format("{}: HTTP {}, code {}: {}", OneLine(CallName(*error)), error->ErrorCode,
                                        body.code, OneLine(WithoutTokens(body.error))));
    return {body.code, error->ErrorCode, WithoutTokens(body.error), body.GetLocalizedMessageForUser(),
            body.GetErrorReasonMessages()};
}

// Over HTTP/2 every header name arrives in lower case.
void detail::SetServerClock(const api::TextMap& headers) {
    for (const auto& [name, value] : headers) {
        if (strcasecmp(name.c_str(), "Date") != 0) continue;
        // A date that cannot be parsed leaves the clock as it was.
        if (const auto time = ParseHttpDate(value)) ServerTime::SetTime(*time);
    }
}

}  // namespace selvik::APICommon
