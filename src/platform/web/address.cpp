/*
 * Resolves, compares and reduces the addresses found in pages, mostly through GLib. Failure shows
 * as an empty string or false, not as an exception. Mail links are not filtered but rebuilt: the
 * address and subject are unescaped, checked and escaped anew, and nothing else is carried over.
 */
#include "platform/web/address.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <glib.h>

#include "platform/http/message.h"

namespace selvik::web {
namespace {

constexpr std::size_t MAX_LENGTH = 4096;
constexpr std::string_view MAIL_SCHEME = "mailto:";
/// What the address of a mail link keeps unescaped, beside letters and digits.
constexpr const char* ADDRESS_SIGNS = "@!$'*+,;:";

// Takes ownership of a GLib string and frees it; null becomes empty.
std::string Take(char* text) {
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

/// None for a broken escape, or an escaped zero.
std::optional<std::string> Unescaped(const std::string& text) {
    char* unescaped = g_uri_unescape_string(text.c_str(), nullptr);
    if (!unescaped) return {};
    return Take(unescaped);
}

/// None that could end the address, start another part of the link or a line of the mail, or hide in white space.
bool IsPlainAddress(const std::string& address) {
    return g_utf8_validate(address.data(), std::ssize(address), nullptr) &&
           std::ranges::none_of(address, [](unsigned char character) {
               return character <= ' ' || character == 0x7f ||
                      std::string_view("?&#%<>\"\\").find(static_cast<char>(character)) != std::string_view::npos;
           });
}

/// The first "subject" field of a mail link's query, with its control characters as spaces.
std::string SubjectOf(std::string_view query) {
    // In "cc=x&Subject=Hi%0Ayou" the first field has its sign at 2 and is passed over; the second
    // has it at 7 and gives "Hi you".
    while (!query.empty()) {
        const std::string_view field = query.substr(0, query.find('&'));
        // The last field has no "&" after it, hence the minimum.
        query.remove_prefix(std::min(query.size(), field.size() + 1));
        const auto sign = field.find('=');
        // A sign at 7 also ensures that there are seven characters to compare.
        if (sign != 7 || g_ascii_strncasecmp(field.data(), "subject", 7) != 0) continue;
        std::string subject = Unescaped(std::string(field.substr(sign + 1))).value_or("");
        if (!g_utf8_validate(subject.data(), std::ssize(subject), nullptr)) return {};
        for (char& character : subject)
            if (static_cast<unsigned char>(character) < ' ' || character == 0x7f) character = ' ';
        return subject;
    }
    return {};
}

}  // namespace

std::string Resolve(const std::string& base, const std::string& reference) {
    if (reference.size() > MAX_LENGTH) return {};
    std::string trimmed = reference;
    // g_strstrip works in place and leaves the string's size as it was, so the result is read only
    // up to its terminating zero. Keeping "%" saves existing escapes from being escaped twice,
    // while "a b" becomes "a%20b".
    const std::string escaped = Take(g_uri_escape_string(g_strstrip(trimmed.data()), "%:/?#[]@!$&'()*+,;=", false));
    // Without a base, only a reference that is itself absolute resolves.
    return Take(
        g_uri_resolve_relative(base.empty() ? nullptr : base.c_str(), escaped.c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

bool IsWebAddress(const std::string& url) {
    const std::string scheme = Take(g_uri_parse_scheme(url.c_str()));
    return scheme == "http" || scheme == "https";
}

std::string OriginOf(const std::string& url) {
    GUri* parsed = g_uri_parse(url.c_str(), G_URI_FLAGS_NONE, nullptr);
    if (!parsed) return {};
    // GLib still owns the parts it returns, so they are copied before the release below.
    const std::string scheme = Take(g_ascii_strdown(g_uri_get_scheme(parsed), -1));
    const std::string host = Take(g_ascii_strdown(g_uri_get_host(parsed) ? g_uri_get_host(parsed) : "", -1));
    const int port = g_uri_get_port(parsed);
    g_uri_unref(parsed);
    if ((scheme != "http" && scheme != "https") || host.empty()) return {};
    // The port is -1 when none is named, so https alone and https with 443 give the same origin.
    return scheme + "://" + host + ":" + std::to_string(port >= 0 ? port : scheme == "https" ? 443 : 80);
}

bool IsMailLink(const std::string& url) {
    return g_ascii_strncasecmp(url.c_str(), MAIL_SCHEME.data(), MAIL_SCHEME.size()) == 0;
}

std::string PlainMailLink(const std::string& url) {
    if (!IsMailLink(url) || url.size() > MAX_LENGTH) return {};
    const std::string_view rest = std::string_view(url).substr(MAIL_SCHEME.size());
    const auto question = rest.find('?');
    // Unescaping comes before the check, so that an escaped "?" or line break is seen as well.
    const auto address = Unescaped(std::string(rest.substr(0, question)));
    if (!address || !IsPlainAddress(*address)) return {};
    std::string link = std::string(MAIL_SCHEME) + Take(g_uri_escape_string(address->c_str(), ADDRESS_SIGNS, false));
    const std::string subject = question == std::string_view::npos ? "" : SubjectOf(rest.substr(question + 1));
    if (!subject.empty()) link += "?subject=" + PercentEncode(subject);
    return link;
}

std::string WithoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

std::string FragmentOf(const std::string& url) {
    const auto sign = url.find('#');
    // A broken escape gives an empty fragment.
    return sign == std::string::npos ? "" : Take(g_uri_unescape_string(url.c_str() + sign + 1, nullptr));
}

}  // namespace selvik::web
