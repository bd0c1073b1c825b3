#include "api/client/configuration.h"

#include <filesystem>

#include <fmt/format.h>
#include <sys/utsname.h>

#include "api/client/api_client.h"
#include "platform/base/immortal.h"

namespace selvik::api {
namespace {

struct DefaultSlot {
    std::mutex mutex;
    std::shared_ptr<Configuration> configuration = std::make_shared<GlobalConfiguration>();
};

std::string SystemTempFolder() {
    std::error_code error;
    const auto folder = std::filesystem::temp_directory_path(error);
    return error ? "/tmp/" : folder / "";
}

void CheckHeader(std::string_view name, std::string_view value) {
    if (!IsValidHeader(name, value)) throw std::invalid_argument("A header or API key has a forbidden character.");
}

TextMap CheckedHeaders(TextMap headers) {
    for (const auto& [name, value] : headers) CheckHeader(name, value);
    return headers;
}

}  // namespace

std::shared_ptr<Configuration> Configuration::Default() {
    auto& slot = Immortal<DefaultSlot>();
    const std::scoped_lock lock(slot.mutex);
    return slot.configuration;
}

void Configuration::SetDefault(std::shared_ptr<Configuration> configuration) {
    auto& slot = Immortal<DefaultSlot>();
    const std::scoped_lock lock(slot.mutex);
    slot.configuration.swap(configuration);
}

std::exception_ptr Configuration::DefaultExceptionFactory(std::string_view methodName, const HttpReply& response) {
    if (!response.Failed()) return nullptr;
    const std::string& content = response.status == 0 ? response.transportError : response.body;
    return std::make_exception_ptr(
        ApiException(response.status, fmt::format("Error calling {0}: {1}", methodName, content), content));
}

std::string Configuration::ToDebugReport() {
    utsname system{};
    uname(&system);
    return fmt::format(
        "C++ SDK (Selvik.User) Debug Report:\n"
        "    OS: {0} {1}\n"
        "    C++ standard: {2}\n"
        "    Version of the API: {3}\n"
        "    SDK Package Version: {3}\n",
        system.sysname, system.release, __cplusplus, Version);
}

Configuration::Configuration() : tempFolderPath(SystemTempFolder()), userAgent(fmt::format("Selvik.User/{}", Version)) {
    client = CreateApiClient();
}

Configuration::Configuration(TextMap defaultHeader, TextMap apiKey, TextMap apiKeyPrefix, const std::string& basePath)
    : Configuration() {
    if (basePath.find_first_not_of(" \t\r\n\v\f") == std::string::npos)
        throw std::invalid_argument("The provided basePath is invalid.");
    SetBasePath(basePath);
    SetDefaultHeader(std::move(defaultHeader));
    SetApiKey(std::move(apiKey));
    SetApiKeyPrefix(std::move(apiKeyPrefix));
}

Configuration::~Configuration() = default;

std::unique_ptr<ApiClient> Configuration::CreateApiClient() const {
    // Not owning, or a configuration and its client would keep each other alive.
    const std::shared_ptr<const IReadableConfiguration> borrowed(std::shared_ptr<void>(), this);
    return std::make_unique<ApiClient>(Load(basePath), borrowed);
}

template <class T>
T Configuration::Load(const T& setting) const {
    const std::scoped_lock lock(mutex);
    return setting;
}

template <class T>
void Configuration::Store(T& setting, T value) {
    const std::scoped_lock lock(mutex);
    setting = std::move(value);
}

void Configuration::Add(TextMap& map, const std::string& key, std::string value) {
    CheckHeader(key, value);
    const std::scoped_lock lock(mutex);
    map[key] = std::move(value);
}

std::optional<std::string> Configuration::AccessToken() const { return Load(accessToken); }
TextMap Configuration::ApiKey() const { return Load(apiKey); }
TextMap Configuration::ApiKeyPrefix() const { return Load(apiKeyPrefix); }
std::string Configuration::BasePath() const { return Load(basePath); }
std::string Configuration::DateTimeFormat() const { return Load(dateTimeFormat); }
TextMap Configuration::DefaultHeader() const { return Load(defaultHeader); }
std::string Configuration::TempFolderPath() const { return Load(tempFolderPath); }
int Configuration::Timeout() const { return client->GetHttpTransport().timeout; }
std::string Configuration::UserAgent() const { return Load(userAgent); }
std::optional<std::string> Configuration::Username() const { return Load(username); }
std::optional<std::string> Configuration::Password() const { return Load(password); }

std::string Configuration::GetApiKeyWithPrefix(std::string_view apiKeyIdentifier) const {
    const std::scoped_lock lock(mutex);
    std::string result;
    if (const auto prefix = apiKeyPrefix.find(apiKeyIdentifier); prefix != apiKeyPrefix.end())
        result = prefix->second + ' ';
    if (const auto key = apiKey.find(apiKeyIdentifier); key != apiKey.end()) result += key->second;
    return result;
}

void Configuration::SetAccessToken(std::optional<std::string> value) { Store(accessToken, std::move(value)); }
void Configuration::SetApiKey(TextMap value) { Store(apiKey, CheckedHeaders(std::move(value))); }
void Configuration::SetApiKeyPrefix(TextMap value) { Store(apiKeyPrefix, CheckedHeaders(std::move(value))); }
void Configuration::SetDefaultHeader(TextMap value) { Store(defaultHeader, CheckedHeaders(std::move(value))); }
void Configuration::SetUsername(std::optional<std::string> value) { Store(username, std::move(value)); }
void Configuration::SetPassword(std::optional<std::string> value) { Store(password, std::move(value)); }

void Configuration::SetBasePath(const std::string& value) {
    const std::scoped_lock lock(mutex);
    basePath = value;
    client->SetHttpTransport({value, Timeout()});
}

void Configuration::SetTimeout(int milliseconds) {
    const std::scoped_lock lock(mutex);
    client->SetHttpTransport({client->GetHttpTransport().baseUrl, milliseconds});
}

void Configuration::SetDateTimeFormat(std::string value) {
    if (value.empty()) value = ISO8601_DATETIME_FORMAT;
    Store(dateTimeFormat, std::move(value));
}

void Configuration::SetTempFolderPath(std::string value) {
    if (value.empty()) value = SystemTempFolder();
    std::filesystem::create_directories(value);
    if (!value.ends_with('/')) value += '/';
    Store(tempFolderPath, std::move(value));
}

void Configuration::SetUserAgent(std::string value) {
    CheckHeader("User-Agent", value);
    Store(userAgent, std::move(value));
}

void Configuration::AddDefaultHeader(const std::string& key, std::string value) {
    Add(defaultHeader, key, std::move(value));
}
void Configuration::AddApiKey(const std::string& key, std::string value) { Add(apiKey, key, std::move(value)); }
void Configuration::AddApiKeyPrefix(const std::string& key, std::string value) {
    Add(apiKeyPrefix, key, std::move(value));
}

}  // namespace selvik::api
