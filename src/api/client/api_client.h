#pragma once

#include <istream>
#include <variant>

#include "api/client/body.h"
#include "api/client/configuration.h"
#include "platform/http/message.h"

namespace selvik::api {

struct FilePart {
    std::string name;
    std::string fileName;
    std::string content;
    std::string contentType = "application/octet-stream";
};

/// The parts of one request.
struct ApiRequest {
    /// From the base URL. "{name}" stands for that entry of `pathParams`.
    std::string path;
    HttpMethod method = HttpMethod::Post;
    HttpFields queryParams;
    /// A request has one body: this one, or else its form fields and files.
    std::optional<std::string> postBody;
    HttpFields headerParams;
    HttpFields formParams;
    std::vector<FilePart> fileParams;
    HttpFields pathParams;
    /// Of `postBody`.
    std::string contentType;
};

/// Where a client sends its requests. Connections belong to the process, so every client reuses them.
struct HttpTransport {
    std::string baseUrl;
    /// Milliseconds.
    int timeout = 100000;
};

struct DateTimeOffset {
    DateTime utc;
    std::chrono::minutes offset;
};

using Scalar = std::variant<std::monostate, bool, std::int64_t, double, std::string, DateTime, DateTimeOffset>;
using Parameter = std::variant<Scalar, std::vector<Scalar>>;
using Stream = std::unique_ptr<std::istream>;

/// The core that every operation goes through. It keeps nothing of a call, so any number can run at once.
class ApiClient {
public:
    /// Each uses `Configuration::Default()` unless it is given a configuration.
    ApiClient() : ApiClient(PLACEHOLDER_BASE_PATH) {}
    explicit ApiClient(std::shared_ptr<const IReadableConfiguration> config);
    explicit ApiClient(const std::string& basePath, std::shared_ptr<const IReadableConfiguration> config = nullptr);

    std::shared_ptr<const IReadableConfiguration> GetConfiguration() const;
    void SetConfiguration(std::shared_ptr<const IReadableConfiguration> config);
    HttpTransport GetHttpTransport() const;
    /// Throws `std::invalid_argument` unless the base URL is absolute.
    void SetHttpTransport(HttpTransport value);

    /// An error status or no reply at all is a result here, not an exception.
    HttpReply CallApi(ApiRequest request) const;
    ApiTask<HttpReply> CallApiAsync(ApiRequest request) const;
    /// `onReply` runs on the transport thread.
    void CallApiAsync(ApiRequest request, std::function<void(HttpReply)> onReply) const;

    static std::optional<std::string> Serialize(const AnyBody& obj) { return obj.Serialize(); }

    /// The body as `Bytes`, a `Stream`, a `std::string`, or an optional model or `JsonValue`.
    template <class T>
    auto Deserialize(const HttpReply& response) const {
        if constexpr (std::is_same_v<T, Bytes>)
            return std::make_shared<const std::string>(response.body);
        else if constexpr (std::is_same_v<T, Stream>)
            return OpenStream(response);
        else if constexpr (std::is_same_v<T, std::string>)
            return response.body;
        else
            return Decode<T>(response.body);
    }

    static std::string SelectHeaderContentType(const std::vector<std::string>& contentTypes);
    static std::optional<std::string> SelectHeaderAccept(const std::vector<std::string>& accepts);
    static bool IsJsonMime(std::string_view mime);

    std::string ParameterToString(const Parameter& obj) const;
    /// One pair for each item of a list when `collectionFormat` is "multi"; otherwise one pair.
    HttpFields ParameterToKeyValuePairs(std::string_view collectionFormat, const std::string& name,
                                        const Parameter& value) const;
    static FilePart ParameterToFile(std::string name, std::istream& stream);
    static FilePart ParameterToFile(std::string name, const std::filesystem::path& file);
    /// To `bool`, `std::int64_t`, `double` or `std::string`. Throws `std::invalid_argument` for a value that is none.
    template <class T>
    static T ConvertType(const Scalar& fromObject);

    static std::string UrlEncode(std::string_view input) { return PercentEncode(input); }
    static std::string EscapeString(std::string_view str) { return UrlEncode(str); }
    static std::string Base64Encode(std::string_view text);
    static std::string ReadAsBytes(std::istream& inputStream);
    /// What follows the last slash or backslash.
    static std::string SanitizeFilename(std::string_view filename);

private:
    HttpRequest PrepareRequest(ApiRequest parts) const;
    Stream OpenStream(const HttpReply& response) const;

    mutable std::mutex mutex;
    std::shared_ptr<const IReadableConfiguration> configuration;
    HttpTransport transport;
};

/// Dates without a time of day, as "yyyy-MM-dd".
namespace SwaggerDateConverter {

std::string Write(DateTime date);
std::optional<DateTime> Read(std::string_view text);

}  // namespace SwaggerDateConverter
}  // namespace selvik::api
