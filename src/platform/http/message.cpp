#include "platform/http/message.h"

#include <algorithm>

#include <fmt/format.h>
#include <strings.h>

namespace selvik {
namespace {

bool IsAlphanumericOr(std::string_view others, char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || others.find(c) != others.npos;
}

}  // namespace

std::optional<std::string> FindHeader(const HttpFields& headers, std::string_view name) {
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

std::string HttpReply::ErrorText() const { return status >= 400 ? fmt::format("HTTP {}", status) : transportError; }

}  // namespace selvik
