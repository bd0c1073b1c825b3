#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace selvik {

/// Names and values in order; a name may repeat.
using HttpFields = std::vector<std::pair<std::string, std::string>>;

/// The last value under `name`, whatever its case.
std::optional<std::string> FindHeader(const HttpFields& headers, std::string_view name);

/// False for a name that is not an HTTP token, and for a value with CR, LF or NUL, which could forge further headers.
bool IsValidHeader(std::string_view name, std::string_view value);

/// Writes every byte outside the unreserved set of RFC 3986 as "%XX".
std::string PercentEncode(std::string_view text);

/// "a=1&b=2", for a query or a form body.
std::string EncodeFields(const HttpFields& fields);

enum class HttpMethod { Get, Post };

/// Where an http or https address leads: its scheme and host in lower case, and its port, named or not.
struct HttpOrigin {
    std::string scheme;
    std::string host;
    int port = 0;

    bool operator==(const HttpOrigin&) const = default;
};

/// None for anything but an absolute http or https address.
std::optional<HttpOrigin> OriginOf(std::string_view url);
/// "localhost", 127.0.0.0/8 or ::1: a host that no one else can answer for.
bool IsLoopbackHost(std::string_view host);
/// Whether a transfer that began at `from` may go on to `to`. One that began on https stays on https, and a POST stays
/// at its origin, since its body is meant for that host alone.
bool MayRedirect(HttpMethod method, std::string_view from, std::string_view to);

struct HttpRequest {
    /// A POST of `fields` as application/x-www-form-urlencoded.
    static HttpRequest Form(std::string url, const HttpFields& fields);

    /// http or https, as is every redirect. Its escapes are sent as they stand.
    std::string url;
    HttpMethod method = HttpMethod::Get;
    /// Up to ten redirects are followed where `MayRedirect` lets them; a redirect that it refuses fails the transfer.
    /// Without it a 3xx is the reply, and a failure.
    bool followsRedirects = true;
    /// No "Content-Type" or "Accept-Encoding" is sent unless it is listed here.
    HttpFields headers;
    std::string body;

    /// For the whole transfer. Zero is no limit, as for the next one.
    std::chrono::milliseconds timeout{0};
    /// For connecting, and for a silence of the server.
    std::chrono::seconds stallTimeout{30};
    /// A longer body than this is not kept in memory: the transfer fails.
    std::size_t maxBodyBytes = 64 << 20;

    /// When set, the body of a 2xx reply streams to this path plus ".part", which is synced and renamed once it is
    /// whole, and removed otherwise. Any other status fails the transfer. The folder must exist.
    std::filesystem::path saveTo;
    /// For `saveTo`: a file of any other size fails the transfer, before it takes its name.
    std::optional<std::int64_t> expectedBytes;
};

struct HttpReply {
    /// True for a transport error and for any status but 2xx.
    bool Failed() const { return status < 200 || status >= 300; }
    /// The transport error, or "HTTP 404"; empty unless `Failed`.
    std::string ErrorText() const;

    /// 0 when no whole reply arrived; `transportError` then says why.
    int status = 0;
    /// Those of the last reply, after any redirects.
    HttpFields headers;
    std::string body;
    std::string transportError;
    /// Where the redirects ended.
    std::string url;
};

}  // namespace selvik
