#pragma once

#include "core/singletons/singleton_component.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

/// Calls a waiting user back shortly before their turn to talk.
class LocalNotificationManager final : public SingletonComponent<LocalNotificationManager>,
                                       public LiveLocalNotificationManager::ILiveLocalNotificationManager {
public:
    static constexpr int NOTIFICATION_BEFORE_TIME_SEC = 300;

    /// Takes the place of the notice reserved before, even when it is too late for a new one.
    void ReserveNotificationForWaitPersonalTalk(int remainSeconds) override;
};

}  // namespace selvik
