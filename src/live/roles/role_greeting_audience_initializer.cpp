// PLACEHOLDER: the owner of this file replaces it.
#include "live/roles/role_greeting_audience_initializer.h"

#include "realtime/roles/roles.h"

namespace selvik {

bool RoleGreetingAudienceInitializer::IsMatchedType(const std::type_info& roleType) const {
    return roleType == typeid(RoleGreetingAudience);
}
Task<> RoleGreetingAudienceInitializer::BeforeEnteringRoomInitialize() { co_return; }
Task<> RoleGreetingAudienceInitializer::Initialize() { co_return; }

}  // namespace selvik
