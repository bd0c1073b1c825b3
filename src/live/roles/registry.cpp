#include "live/registry.h"

#include "live/roles/role_audience_initializer.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "realtime/roles/role_manager.h"

namespace selvik {

void RegisterAudienceRoles() {
    // The layers may be registered more than once in a run; the role manager must see one initializer.
    static const bool audienceEntered = (RoleManager::AddInitializer<RoleAudienceInitializer>(), true);
    (void)audienceEntered;
    static const bool greetingAudienceEntered = (RoleManager::AddInitializer<RoleGreetingAudienceInitializer>(), true);
    (void)greetingAudienceEntered;
}

}  // namespace selvik
