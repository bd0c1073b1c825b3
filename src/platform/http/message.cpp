/*
 * Looks up and checks header fields, percent-encodes form text, and decides where a transfer may
 * go. `OriginOf` has libcurl split a URL into scheme, host and port, and `MayRedirect` compares
 * two such results, refusing when either URL yields none. Nothing here keeps state between calls.
 */
#include "platform/http/message.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <curl/curl.h>
#include <fmt/format.h>
#include <strings.h>

namespace selvik {
namespace {

bool IsAlphanumericOr(std::string_view others, char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || others.find(c) != others.npos;
}

}  // namespace

std::optional<std::string> FindHeader(const HttpFields& headers, std::string_view name) {
    // Searching from the back lets the last of several equal names win. Without the size test
    // "Content" would match "Content-Type", since only `name.size()` characters are compared.
    const auto found = std::find_if(headers.rbegin(), headers.rend(), [&](const auto& header) {
        return header.first.size() == name.size() && strncasecmp(header.first.data(), name.data(), name.size()) == 0;
    });
    if (found == headers.rend()) return std::nullopt;
    return found->second;
}

bool IsValidHeader(std::string_view name, std::string_view value) {
    return !name.empty() && std::ranges::all_of(name, [](char c) { return IsAlphanumericOr("!#$%&'*+-.^_`|~", c); }) &&
           std::ranges::none_of(value, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
}

std::string PercentEncode(std::string_view text) {
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        if (IsAlphanumericOr("-._~", c))
            encoded += c;
        else
            encoded += fmt::format("%{:02X}", static_cast<unsigned char>(c));
    }
    return encoded;
}

std::string EncodeFields(const HttpFields& fields) {
    std::string encoded;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so the text is empty only before the first one, even if
        // that pair is blank.
        if (!encoded.empty()) encoded += '&';
        encoded += PercentEncode(name) + '=' + PercentEncode(value);
    }
    return encoded;
}

HttpRequest HttpRequest::Form(std::string url, const HttpFields& fields) {
    return {.url = std::move(url),
            .method = HttpMethod::Post,
            .headers = {{"Content-Type", "application/x-www-form-urlencoded"}},
            .body = EncodeFields(fields)};
}

std::string HttpReply::ErrorText() const {
    if (!Failed()) return "";
    return status != 0 ? fmt::format("HTTP {}", status) : transportError;
}

std::optional<HttpOrigin> OriginOf(std::string_view url) {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), curl_url_cleanup);
    // `c_str()` would end at a NUL, and only the front of the URL would be judged. The flag admits
    // schemes that libcurl does not support; the test below keeps http and https.
    if (!parsed || url.find('\0') != url.npos ||
        curl_url_set(parsed.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    const auto part = [&](CURLUPart which, unsigned flags = 0) -> std::optional<std::string> {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), which, &text, flags) != CURLUE_OK) return std::nullopt;
        std::string copy = text;
        curl_free(text);
        for (char& c : copy)
            if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
        return copy;
    };
    auto scheme = part(CURLUPART_SCHEME);
    auto host = part(CURLUPART_HOST);
    // An https URL without a port gives 443 here, so it equals one that names 443.
    const auto port = part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
    if (!scheme || (*scheme != "http" && *scheme != "https") || !host || host->empty() || !port) return std::nullopt;
    return HttpOrigin{std::move(*scheme), std::move(*host), std::stoi(*port)};
}

bool IsLoopbackHost(std::string_view host) {
    if (host == "localhost" || host == "[::1]") return true;
    unsigned a = 0, b = 0, c = 0, d = 0;
    char end = 0;
    const std::string text(host);
    return std::sscanf(text.c_str(), "%u.%u.%u.%u%c", &a, &b, &c, &d, &end) == 4 && a == 127 && b < 256 && c < 256 &&
           d < 256 && text.find_first_not_of("0123456789.") == text.npos;
}

bool MayRedirect(HttpMethod method, std::string_view from, std::string_view to) {
    const auto first = OriginOf(from), next = OriginOf(to);
    if (!first || !next) return false;
    if (first->scheme == "https" && next->scheme != "https") return false;
    // A POST from http to https on the same host is refused too, as scheme and port differ; a GET
    // may make that step.
    return method != HttpMethod::Post || *first == *next;
}

}  // namespace selvik
