#pragma once

#include <stdexcept>
#include <string>

namespace selvik {

enum class ServerStatus { UnderMaintenance, NeedAppUpdate, Normal };

/// Whether the service is open to this app.
struct ServerStatusInfo {
    ServerStatus GetServerStatus() const;
    const std::string& GetStoreUrlForNeedUpdate() const { return AndroidAppDownloadUrl; }

    /// Of the running app.
    std::string AppVersion;
    std::string MaintenanceMessage;
    /// The lowest version that may still be used.
    std::string AndroidAppVersion;
    std::string AndroidAppDownloadUrl;
    std::string IosAppVersion;
    std::string IosAppDownloadUrl;
};

/// An operation was refused because the status is not `Normal`.
class ServerStatusException : public std::runtime_error {
public:
    explicit ServerStatusException(selvik::ServerStatusInfo info)
        : runtime_error("The service is in maintenance, or needs a newer app."), ServerStatusInfo(std::move(info)) {}

    selvik::ServerStatusInfo ServerStatusInfo;
};

}  // namespace selvik
