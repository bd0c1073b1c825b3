/*
 * Builds a signed token from the service account's claims. Create reads the key container and
 * gathers the claims, Encode joins header, payload and signature with dots, and Base64UrlEncode
 * gives each of the three its URL form. An unread container and a CipherError both end in a log
 * entry and an empty string, so callers test the result for emptiness.
 */
#include "presentation/storage/json_web_token.h"

#include <nlohmann/json.hpp>

#include "core/log/live_debug.h"
#include "platform/base/base64.h"
#include "platform/base/clock.h"
#include "platform/base/files.h"
#include "platform/crypto/cipher.h"
#include "platform/crypto/signature.h"
#include "platform/device/settings.h"

namespace selvik {
namespace {

constexpr std::string_view HEADER = R"({"alg":"RS256","typ":"JWT"})";
constexpr std::int64_t VALID_SECONDS = 3600;

std::string Encode(const nlohmann::ordered_json& payload, std::string_view container, const std::string& password) {
    using GoogleJsonWebToken::Base64UrlEncode;
    // With `replace`, invalid UTF-8 in a claim becomes a replacement character. The default
    // handler would throw a JSON exception, and Create catches only CipherError.
    const auto json = payload.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The signature covers this encoded text, not the raw JSON, so the same string must be signed
    // and sent.
    const auto input = Base64UrlEncode(HEADER) + "." + Base64UrlEncode(json);
    return input + "." + Base64UrlEncode(SignRsaSha256(container, password, input));
}

}  // namespace

std::string GoogleJsonWebToken::Create(const std::string& email, const std::string& certificateFilePath,
                                       const std::string& password) {
    const auto container = ReadFile(certificateFilePath);
    if (!container) {
        LiveDebug::LogError("Key/" + std::string(WithoutExtension(FileNameOf(certificateFilePath))) + " is not read");
        return "";
    }
    const auto& settings = Settings::Current();
    // One reading of the clock serves both times, so they lie exactly VALID_SECONDS apart: an
    // `iat` of 1000 gives an `exp` of 4600.
    const std::int64_t now = duration_cast<std::chrono::seconds>(Clock::UtcNow().time_since_epoch()).count();
    try {
        return Encode({{"iss", email},
                       {"scope", settings.storageScopeBaseUrl + "/auth/devstorage.read_only"},
                       {"aud", settings.storageTokenUrl},
                       {"exp", now + VALID_SECONDS},
                       {"iat", now}},
                      *container, password);
    } catch (const CipherError& error) {
        LiveDebug::LogError(error.what());
        return "";
    }
}

std::string GoogleJsonWebToken::Base64UrlEncode(std::string_view bytes) {
    auto text = EncodeBase64(bytes);
    // JWTs use the URL alphabet without padding: "+/8=" becomes "-_8".
    std::erase(text, '=');
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    return text;
}

}  // namespace selvik
