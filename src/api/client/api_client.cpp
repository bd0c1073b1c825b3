/*
 * Turns the parts of an API call into one HTTP request, sends it, and hands back the reply
 * directly, through a callback or as a task. All three ways go through PrepareRequest, which takes
 * the current configuration and transport, builds the URL and chooses the body. The mutex guards
 * those two members and is held just while they are copied or replaced, not during a call. A reply
 * can afterwards be opened as a stream, from memory or from a temporary file.
 */
#include "api/client/api_client.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include <fmt/format.h>

#include "platform/base/files.h"
#include "platform/http/http.h"

namespace selvik::api {
namespace {

constexpr std::string_view JSON_MIME = "application/json";
/// Far above any real reply, yet small enough to decode in memory.
constexpr std::size_t MAX_REPLY_BYTES = 16 << 20;

// Changes ASCII letters alone, whatever the locale; other bytes stay as they are.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
    return lowered;
}

/// Scheme and host in lower case, no default port, and at least "/" as the path.
std::string CanonicalUrl(std::string_view url) {
    const auto separator = url.find("://");
    // Without "://" the sum wraps round to 2, but the result then goes unused, because the next
    // check rejects npos first. An origin that ends right after "://" has no host and is rejected
    // too.
    const auto originEnd = std::min(url.find_first_of("/?#", separator + 3), url.size());
    if (separator == url.npos || separator == 0 || originEnd == separator + 3 ||
        std::ranges::any_of(url, [](unsigned char c) { return c <= ' '; }))
        throw std::invalid_argument("The base path is not an absolute URL.");
    const auto userEnd = url.rfind('@', originEnd - 1);
    const auto host = userEnd == url.npos || userEnd < separator ? separator : userEnd;
    std::string origin = Lowered(url.substr(0, separator)) + std::string(url.substr(separator, host - separator)) +
                         Lowered(url.substr(host, originEnd - host));
    if ((origin.starts_with("http:") && origin.ends_with(":80")) ||
        (origin.starts_with("https:") && origin.ends_with(":443")))
        origin.erase(origin.rfind(':'));
    const auto rest = url.substr(originEnd);
    return origin + (rest.starts_with('/') ? "" : "/") + std::string(rest);
}

std::string BuildUrl(std::string url, const ApiRequest& parts) {
    std::string path = parts.path;
    // Each occurrence of a slot is filled, and a slot without an entry stays in the path as it is.
    for (const auto& [name, value] : parts.pathParams) {
        const std::string slot = '{' + name + '}';
        for (auto at = path.find(slot); at != path.npos; at = path.find(slot, at))
            path.replace(at, slot.size(), PercentEncode(value));
    }
    if (!url.ends_with('/')) url += '/';
    url.append(path, path.starts_with('/') ? 1 : 0);
    if (!parts.queryParams.empty()) url += '?' + EncodeFields(parts.queryParams);
    return url;
}

void SetMultipartBody(HttpRequest& request, const ApiRequest& parts) {
    std::random_device random;
    // The contents are not searched for the boundary; its 128 random bits make a clash with them
    // practically impossible.
    const auto boundary = fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), random(), random(), random());
    const auto add = [&](std::string_view name, std::string_view more, std::string_view content) {
        request.body += fmt::format("--{}\r\nContent-Disposition: form-data; name=\"{}\"{}\r\n\r\n{}\r\n", boundary,
                                    PercentEncode(name), more, content);
    };
    for (const auto& [name, value] : parts.formParams) add(name, "", value);
    for (const FilePart& file : parts.fileParams) {
        // The type goes into the part's header as it is, unlike the names, which are
        // percent-encoded, so a line break in it would start another header.
        if (!IsValidHeader("Content-Type", file.contentType))
            throw std::invalid_argument("A file's content type has a forbidden character.");
        add(file.name,
            fmt::format("; filename=\"{}\"\r\nContent-Type: {}", PercentEncode(file.fileName), file.contentType),
            file.content);
    }
    request.body += "--" + boundary + "--\r\n";
    request.headers.emplace_back("Content-Type", "multipart/form-data; boundary=" + boundary);
}

/// The name that ends a Content-Disposition header, without its quotes.
std::optional<std::string_view> AttachmentName(const HttpFields& headers) {
    constexpr std::string_view KEY = "filename=";
    for (const auto& [header, value] : headers) {
        // The last "filename=" counts, and its value runs to the end of the header: `attachment;
        // filename="a.zip"` gives a.zip. A name that is empty or still holds a quote or blank is
        // passed over for the next header. The view returned points into `headers`, which must
        // outlive it.
        const auto key = value.rfind(KEY);
        if (Lowered(header) != "content-disposition" || key == value.npos) continue;
        auto name = std::string_view(value).substr(key + KEY.size());
        if (name.starts_with('"') || name.starts_with('\'')) name.remove_prefix(1);
        if (name.ends_with('"') || name.ends_with('\'')) name.remove_suffix(1);
        if (!name.empty() && name.find_first_of("'\" \t") == name.npos) return name;
    }
    return std::nullopt;
}

}  // namespace

ApiClient::ApiClient(std::shared_ptr<const IReadableConfiguration> config) {
    // The configuration has to be set first: its base path becomes the base URL, and
    // GetConfiguration throws while there is none.
    SetConfiguration(std::move(config));
    SetHttpTransport({GetConfiguration()->BasePath()});
}

ApiClient::ApiClient(const std::string& basePath, std::shared_ptr<const IReadableConfiguration> config) {
    if (basePath.empty()) throw std::invalid_argument("basePath cannot be empty");
    SetHttpTransport({basePath});
    SetConfiguration(std::move(config));
}

std::shared_ptr<const IReadableConfiguration> ApiClient::GetConfiguration() const {
    const std::scoped_lock lock(mutex);
    if (!configuration) throw std::logic_error("The client has no configuration.");
    // The shared pointer lets a caller go on with this configuration even if another thread
    // replaces it meanwhile.
    return configuration;
}

void ApiClient::SetConfiguration(std::shared_ptr<const IReadableConfiguration> config) {
    if (!config) config = Configuration::Default();
    const std::scoped_lock lock(mutex);
    // After the swap the parameter holds the old configuration, so its release comes after the
    // lock is gone.
    configuration.swap(config);
}

HttpTransport ApiClient::GetHttpTransport() const {
    const std::scoped_lock lock(mutex);
    return transport;
}

void ApiClient::SetHttpTransport(HttpTransport value) {
    // This can throw, and does so before anything is stored, so a bad URL leaves the previous
    // transport in place.
    value.baseUrl = CanonicalUrl(value.baseUrl);
    const std::scoped_lock lock(mutex);
    transport = std::move(value);
}

HttpRequest ApiClient::PrepareRequest(ApiRequest parts) const {
    const auto config = GetConfiguration();
    const bool hasForm = !parts.formParams.empty() || !parts.fileParams.empty();
    if ((parts.postBody && hasForm) || (parts.method == HttpMethod::Get && (parts.postBody || hasForm)))
        throw std::invalid_argument("A POST has one body at most, and a GET has none.");

    HttpRequest request{.url = BuildUrl(GetHttpTransport().baseUrl, parts),
                        .method = parts.method,
                        // A redirected call could carry a password or a token to where it was not meant to go.
                        .followsRedirects = false,
                        .headers = std::move(parts.headerParams),
                        .timeout = std::chrono::milliseconds(std::max(config->Timeout(), 0)),
                        .stallTimeout = std::chrono::seconds(0),
                        .maxBodyBytes = MAX_REPLY_BYTES};
    request.headers.emplace_back("User-Agent", config->UserAgent());
    if (parts.postBody) {
        request.body = std::move(*parts.postBody);
        request.headers.emplace_back("Content-Type", std::move(parts.contentType));
    } else if (!parts.fileParams.empty()) {
        // One file is enough to make the body multipart, and the form fields then travel in it as
        // parts of their own. Fields without files are URL-encoded instead.
        SetMultipartBody(request, parts);
    } else if (hasForm) {
        request.body = EncodeFields(parts.formParams);
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    }
    return request;
}

HttpReply ApiClient::CallApi(ApiRequest request) const { return FetchHttp(PrepareRequest(std::move(request))); }

void ApiClient::CallApiAsync(ApiRequest request, std::function<void(HttpReply)> onReply) const {
    // The request is prepared on the calling thread, so invalid parts throw from here and
    // `onReply` is not called for them.
    SendHttp(PrepareRequest(std::move(request)), std::move(onReply));
}

ApiTask<HttpReply> ApiClient::CallApiAsync(ApiRequest request) const {
    struct RawCall : CallState {
        HttpReply reply;
    };
    // The callback and the task share this state, so the reply has a place to go even if the task
    // is dropped first.
    const auto call = std::make_shared<RawCall>();
    try {
        CallApiAsync(std::move(request), [call](HttpReply reply) {
            // The reply must be stored before Complete sets the flag, since a task reads it as
            // soon as the flag is set.
            call->reply = std::move(reply);
            call->Complete();
        });
    } catch (...) {
        // A failure to prepare or send becomes the task's error, which Get throws.
        call->Complete(std::current_exception());
    }
    return {call, call->reply};
}

Stream ApiClient::OpenStream(const HttpReply& response) const {
    const auto attachment = AttachmentName(response.headers);
    if (!attachment) return std::make_unique<std::istringstream>(response.body);
    // Directories in the name are dropped, so "../../a.txt" becomes "a.txt". The check below still
    // matters, since "dir/" leaves an empty name.
    const std::string name = SanitizeFilename(*attachment);
    if (!IsSafeRelativePath(name)) throw ApiException(500, "The reply names no usable file.");

    // The server chooses the name, so it gets a fresh folder where there is nothing to replace.
    std::string folder = GetConfiguration()->TempFolderPath() + "selvik-XXXXXX";
    // mkdtemp writes the real name over the X's in place, so `folder` is the path of the new
    // folder from here on. The prefix was joined without a separator, so TempFolderPath has to end
    // with one.
    if (!mkdtemp(folder.data())) throw std::system_error(errno, std::generic_category(), "Cannot make " + folder);
    const auto path = std::filesystem::path(folder) / name;
    WriteFileAtomically(path, response.body);
    auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*file) throw std::system_error(errno, std::generic_category(), "Cannot open " + path.string());
    return file;
}

std::string ApiClient::SelectHeaderContentType(const std::vector<std::string>& contentTypes) {
    if (contentTypes.empty()) return std::string(JSON_MIME);
    // The first JSON type wins wherever it stands in the list; failing that, the first type of
    // all.
    const auto json = std::ranges::find_if(contentTypes, IsJsonMime);
    return json != contentTypes.end() ? *json : contentTypes.front();
}

std::optional<std::string> ApiClient::SelectHeaderAccept(const std::vector<std::string>& accepts) {
    if (accepts.empty()) return std::nullopt;
    // One JSON entry, in whatever case, replaces the whole list. Otherwise the types are joined,
    // as in "text/xml,text/csv".
    if (std::ranges::find(accepts, JSON_MIME, Lowered) != accepts.end()) return std::string(JSON_MIME);
    return fmt::to_string(fmt::join(accepts, ","));
}

bool ApiClient::IsJsonMime(std::string_view mime) {
    std::string type = Lowered(mime.substr(0, mime.find(';')));
    // For a blank type the search gives npos, and adding 1 makes that 0, so everything is erased.
    type.erase(type.find_last_not_of(" \t") + 1);
    if (type == JSON_MIME) return true;
    const auto slash = type.find('/');
    // Accepts "application/problem+json" but neither "+json" nor "application/+json": there must
    // be one slash, with something on both sides of it.
    return type.ends_with("+json") && !type.ends_with("/+json") && slash != 0 && slash != type.npos &&
           slash == type.rfind('/') && type.find_first_of(" \t") == type.npos;
}

}  // namespace selvik::api
