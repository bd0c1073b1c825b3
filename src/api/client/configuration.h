#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "api/client/api_exception.h"
#include "api/client/api_task.h"

namespace selvik::api {

class ApiClient;

/// The reserved top-level domain makes sure that a client nobody has set up reaches no one.
inline constexpr const char* PLACEHOLDER_BASE_PATH = "https://service.invalid";

/// What the client core may see of a configuration.
class IReadableConfiguration {
public:
    virtual ~IReadableConfiguration() = default;

    virtual std::optional<std::string> AccessToken() const = 0;
    virtual TextMap ApiKey() const = 0;
    virtual TextMap ApiKeyPrefix() const = 0;
    virtual std::string BasePath() const = 0;
    virtual std::string DateTimeFormat() const = 0;
    virtual TextMap DefaultHeader() const = 0;
    virtual std::string TempFolderPath() const = 0;
    /// Milliseconds for a whole call.
    virtual int Timeout() const = 0;
    virtual std::string UserAgent() const = 0;
    virtual std::optional<std::string> Username() const = 0;
    virtual std::optional<std::string> Password() const = 0;
    /// "prefix key", or the key alone when it has no prefix.
    virtual std::string GetApiKeyWithPrefix(std::string_view apiKeyIdentifier) const = 0;
};

/// The settings of the REST client. Safe on any thread; a call keeps the values that it started with.
/// Whatever ends up in a header is refused with `std::invalid_argument` when it holds CR, LF or NUL.
class Configuration : public IReadableConfiguration {
public:
    static constexpr const char* Version = "1.10.1";
    static constexpr const char* ISO8601_DATETIME_FORMAT = "o";

    /// The one that services use unless they are given their own.
    static std::shared_ptr<Configuration> Default();
    /// Services that exist keep the one they have.
    static void SetDefault(std::shared_ptr<Configuration> configuration);
    /// An `ApiException` for a status of 400 or more, and for no reply.
    static std::exception_ptr DefaultExceptionFactory(std::string_view methodName, const HttpReply& response);
    static std::string ToDebugReport();

    Configuration();
    Configuration(TextMap defaultHeader, TextMap apiKey, TextMap apiKeyPrefix,
                  const std::string& basePath = PLACEHOLDER_BASE_PATH);
    ~Configuration() override;

    /// The client that all services on this configuration share.
    ApiClient& GetApiClient() const { return *client; }
    /// A further client on this configuration, which must outlive it.
    std::unique_ptr<ApiClient> CreateApiClient() const;

    std::optional<std::string> AccessToken() const override;
    TextMap ApiKey() const override;
    TextMap ApiKeyPrefix() const override;
    std::string BasePath() const override;
    std::string DateTimeFormat() const override;
    TextMap DefaultHeader() const override;
    std::string TempFolderPath() const override;
    int Timeout() const override;
    std::string UserAgent() const override;
    std::optional<std::string> Username() const override;
    std::optional<std::string> Password() const override;
    std::string GetApiKeyWithPrefix(std::string_view apiKeyIdentifier) const final;

    void SetAccessToken(std::optional<std::string> value);
    void SetApiKey(TextMap value);
    void SetApiKeyPrefix(TextMap value);
    /// Throws `std::invalid_argument` for anything but an absolute URL; calls then still go to the old one.
    void SetBasePath(const std::string& value);
    /// A pattern of `FormatDateTime`. Empty is `ISO8601_DATETIME_FORMAT`.
    void SetDateTimeFormat(std::string value);
    void SetDefaultHeader(TextMap value);
    /// Makes the folder. Empty is the system's.
    void SetTempFolderPath(std::string value);
    void SetTimeout(int milliseconds);
    void SetUserAgent(std::string value);
    void SetUsername(std::optional<std::string> value);
    void SetPassword(std::optional<std::string> value);

    void AddDefaultHeader(const std::string& key, std::string value);
    void AddApiKey(const std::string& key, std::string value);
    void AddApiKeyPrefix(const std::string& key, std::string value);

private:
    template <class T>
    T Load(const T& setting) const;
    template <class T>
    void Store(T& setting, T value);
    void Add(TextMap& map, const std::string& key, std::string value);

    mutable std::mutex mutex;
    TextMap apiKey;
    TextMap apiKeyPrefix;
    TextMap defaultHeader;
    std::string dateTimeFormat = ISO8601_DATETIME_FORMAT;
    std::string tempFolderPath;
    std::string basePath = PLACEHOLDER_BASE_PATH;
    std::string userAgent;
    std::optional<std::string> username;
    std::optional<std::string> password;
    std::optional<std::string> accessToken;
    std::unique_ptr<ApiClient> client;
};

/// The class of the process-wide configuration.
class GlobalConfiguration : public Configuration {};

}  // namespace selvik::api
