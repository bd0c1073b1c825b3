/*
 * Derives the status from the start-up data. Maintenance outranks an outdated version, so no
 * update is demanded while it lasts.
 */
#include "service/status/server_status.h"

#include "core/app/application_util.h"

namespace selvik {

ServerStatus ServerStatusInfo::GetServerStatus() const {
    if (!MaintenanceMessage.empty()) return ServerStatus::UnderMaintenance;
    if (ApplicationUtil::CompareVersion(AppVersion, AndroidAppVersion) < 0) return ServerStatus::NeedAppUpdate;
    return ServerStatus::Normal;
}

}  // namespace selvik
