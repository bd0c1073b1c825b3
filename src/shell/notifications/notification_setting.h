#pragma once

#include "api/models/latest_info.h"
#include "core/singletons/clearable_singleton.h"

namespace selvik {

/// Whether the user wants push messages, as the service last said.
struct NotificationSetting {
    bool Enabled = false;
};

struct NotificationSettingMapper {
    static NotificationSetting Map(const api::SelvikNotificationSetting& reply) {
        return {reply.Enabled.value_or(false)};
    }
};

/// It is cleared at logout.
class NotificationSettingCache : public ClearableBaseSingleton<NotificationSettingCache> {
public:
    NotificationSetting GetNotificationSetting() const { return setting; }
    void UpdateNotificationSetting(NotificationSetting value) { setting = value; }

private:
    NotificationSetting setting;
};

}  // namespace selvik
