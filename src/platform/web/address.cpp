#include "platform/web/address.h"

#include <glib.h>

namespace selvik::web {
namespace {

constexpr std::size_t MAX_LENGTH = 4096;

std::string Take(char* text) {
    std::string copy = text ? text : "";
    g_free(text);
    return copy;
}

}  // namespace

std::string Resolve(const std::string& base, const std::string& reference) {
    if (reference.size() > MAX_LENGTH) return {};
    std::string trimmed = reference;
    const std::string escaped = Take(g_uri_escape_string(g_strstrip(trimmed.data()), "%:/?#[]@!$&'()*+,;=", false));
    return Take(
        g_uri_resolve_relative(base.empty() ? nullptr : base.c_str(), escaped.c_str(), G_URI_FLAGS_ENCODED, nullptr));
}

bool IsWebAddress(const std::string& url) {
    const std::string scheme = Take(g_uri_parse_scheme(url.c_str()));
    return scheme == "http" || scheme == "https";
}

std::string WithoutFragment(const std::string& url) { return url.substr(0, url.find('#')); }

std::string FragmentOf(const std::string& url) {
    const auto sign = url.find('#');
    return sign == std::string::npos ? "" : Take(g_uri_unescape_string(url.c_str() + sign + 1, nullptr));
}

}  // namespace selvik::web
