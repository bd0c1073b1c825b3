#pragma once

#include <string>

namespace selvik {

namespace ForceUpdatePopupPresenter {
/// Its button opens the store page and leaves the popup open, so that the app cannot be used any further.
void Show(std::string storeUrl);
}  // namespace ForceUpdatePopupPresenter

// Both of these lead back to the splash scene, where the launch check runs again.

namespace MaintenancePopupPresenter {
void Show(std::string message);
}  // namespace MaintenancePopupPresenter

namespace AgreementPopupPresenter {
void Show();
}  // namespace AgreementPopupPresenter

struct ServerStatusInfo;

/// The forced-update or the maintenance popup; nothing while the status is normal.
void ShowServerStatusPopup(const ServerStatusInfo& info);

}  // namespace selvik
