/*
 * Signs HTTP requests with OAuth 1.0 and HMAC-SHA1. `OAuth1Header` gathers the protocol fields,
 * has `OAuth1SignatureBaseString` merge them with the form and the address's query into one
 * canonical text, signs that with `OAuth1Signature`, and writes the fields and the signature as a
 * header value. The server rebuilds the same text from the request it gets, so a difference in
 * encoding, order or address makes the signature fail. `DecodeFields` serves both the signing and
 * the reading of replies.
 */
#include "platform/social/oauth1.h"

#include <algorithm>
#include <chrono>
#include <random>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/base/base64.h"
#include "platform/base/hex.h"

namespace selvik {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass, so "%2541" gives "%41" and not "A". A '%' without two hex digits after it
// stays as it is: "a%2Bb+c%" gives "a+b c%".
std::string PercentDecode(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 && HexDigit(text[i + 2]) >= 0) {
            out += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

/// Scheme and host in lower case, without a default port, without the query or fragment.
std::string BaseUrl(std::string_view url) {
    // Cut first, so that a '/' inside the query cannot be taken for the start of the path.
    url = url.substr(0, url.find_first_of("?#"));
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) return std::string(url);
    const auto hostEnd = url.find('/', schemeEnd + 3);
    std::string scheme(url.substr(0, schemeEnd));
    std::string host(url.substr(schemeEnd + 3, hostEnd == std::string_view::npos ? url.npos : hostEnd - schemeEnd - 3));
    // An address without a path is signed with "/". The path keeps its case, unlike the scheme and
    // host.
    const std::string path(hostEnd == std::string_view::npos ? "/" : url.substr(hostEnd));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    std::ranges::transform(host, host.begin(), [](unsigned char c) { return std::tolower(c); });
    // The colon is part of the match, so under https "host:443" becomes "host" while "host:8443"
    // stays whole.
    if ((scheme == "http" && host.ends_with(":80")) || (scheme == "https" && host.ends_with(":443")))
        host.resize(host.rfind(':'));
    return scheme + "://" + host + path;
}

std::string FreshNonce() {
    // One generator per thread, so that workers can sign at the same time without a lock.
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::string bytes(16, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return EncodeHex(bytes);
}

}  // namespace

// Splits before it decodes, so that an encoded "%26" or "%3D" stays inside its value. Empty pairs
// are skipped and a name without '=' gets an empty value: "a=1&&b" gives a="1" and b="".
HttpFields DecodeFields(std::string_view text) {
    HttpFields fields;
    while (!text.empty()) {
        const auto end = text.find('&');
        const std::string_view pair = text.substr(0, end);
        if (!pair.empty()) {
            const auto equals = pair.find('=');
            fields.emplace_back(PercentDecode(pair.substr(0, equals)),
                                equals == std::string_view::npos ? "" : PercentDecode(pair.substr(equals + 1)));
        }
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return fields;
}

std::string OAuth1SignatureBaseString(std::string_view method, std::string_view url, HttpFields parameters) {
    if (const auto query = url.find('?'); query != std::string_view::npos) {
        const std::string_view rest = url.substr(query + 1);
        // The query's fields are decoded here because all parameters are encoded below; taken as
        // they stand, "%20" would turn into "%2520".
        for (auto& field : DecodeFields(rest.substr(0, rest.find('#')))) parameters.push_back(std::move(field));
    }
    std::vector<std::pair<std::string, std::string>> encoded;
    encoded.reserve(parameters.size());
    for (const auto& [name, value] : parameters) encoded.emplace_back(PercentEncode(name), PercentEncode(value));
    // Sorts by encoded name, then by encoded value, both as text: "a=10" comes before "a=2".
    std::ranges::sort(encoded);
    std::string normalized;
    for (const auto& [name, value] : encoded) {
        if (!normalized.empty()) normalized += '&';
        normalized += name + "=" + value;
    }
    std::string upper(method);
    std::ranges::transform(upper, upper.begin(), [](unsigned char c) { return std::toupper(c); });
    // The parameters are encoded a second time as a whole, so a space in a value ends up as
    // "%2520", and the only bare '&' signs are the two that part the three pieces.
    return upper + "&" + PercentEncode(BaseUrl(url)) + "&" + PercentEncode(normalized);
}

std::string OAuth1Signature(std::string_view baseString, std::string_view consumerSecret,
                            std::string_view tokenSecret) {
    // The '&' stays even when there is no token secret yet, as in the first step of a sign-in.
    const std::string key = PercentEncode(consumerSecret) + "&" + PercentEncode(tokenSecret);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()),
         reinterpret_cast<const unsigned char*>(baseString.data()), baseString.size(), digest, &length);
    return EncodeBase64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::string OAuth1Header(std::string_view method, std::string_view url, const HttpFields& form,
                         const OAuth1Credentials& credentials, OAuth1Nonce nonce, const HttpFields& extra) {
    // Values given by the caller are kept, which makes the signature repeatable for the same
    // input.
    if (nonce.nonce.empty()) nonce.nonce = FreshNonce();
    if (nonce.timestamp.empty())
        nonce.timestamp = std::to_string(
            std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count());
    HttpFields protocol = {{"oauth_consumer_key", credentials.consumerKey},
                           {"oauth_nonce", nonce.nonce},
                           {"oauth_signature_method", "HMAC-SHA1"},
                           {"oauth_timestamp", nonce.timestamp},
                           {"oauth_version", "1.0"}};
    if (!credentials.token.empty()) protocol.emplace_back("oauth_token", credentials.token);
    protocol.insert(protocol.end(), extra.begin(), extra.end());

    // The query is left out here because the base string takes it from `url`; a field given both
    // there and in `form` would be signed twice.
    HttpFields signed_ = form;
    signed_.insert(signed_.end(), protocol.begin(), protocol.end());
    const std::string signature = OAuth1Signature(OAuth1SignatureBaseString(method, url, std::move(signed_)),
                                                  credentials.consumerSecret, credentials.tokenSecret);
    // Added after signing, since the signature cannot cover itself. The sort below affects only
    // the header's look, as the base string sorts its own copy.
    protocol.emplace_back("oauth_signature", signature);
    std::ranges::sort(protocol);

    std::string header = "OAuth ";
    for (const auto& [name, value] : protocol) {
        // 6 is the length of "OAuth ", so the first field gets no comma before it.
        if (header.size() > 6) header += ", ";
        header += PercentEncode(name) + "=\"" + PercentEncode(value) + "\"";
    }
    return header;
}

}  // namespace selvik
