#pragma once

#include "platform/device/device.h"

namespace selvik {

/// Notifications that come due later, whatever the scene and whether or not the app has the focus, as long as it runs.
/// Main thread only.
namespace LocalNotifications {

void Schedule(Notification notification, double afterSeconds);
void CancelAll();

}  // namespace LocalNotifications
}  // namespace selvik
