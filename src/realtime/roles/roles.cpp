#include "realtime/roles/roles.h"

#include "realtime/roles/role_manager.h"

namespace selvik {

void RegisterRoles() {
    // In the order of their names, which gives each its index; the other programs of the room count the same way.
    RoleManager::AddRole<RoleAudience>();
    RoleManager::AddRole<RoleAvatar>();
    RoleManager::AddRole<RoleAvatarChanger>();
    RoleManager::AddRole<RoleAvatarCreator>();
    RoleManager::AddRole<RoleBroadcaster>();
    RoleManager::AddRole<RoleCameraman>();
    RoleManager::AddRole<RoleCapturer>();
    RoleManager::AddRole<RoleExperiencer>();
    RoleManager::AddRole<RoleGreetingAudience>();
    RoleManager::AddRole<RoleGreetingAvatar>();
    RoleManager::AddRole<RoleGreetingMonitor>();
    RoleManager::AddRole<RoleLiveRoomManager>();
    RoleManager::AddRole<RoleLiveViewing>();
    RoleManager::AddRole<RoleLoopCamera>();
    RoleManager::AddRole<RoleMusicBroadcaster>();
    RoleManager::AddRole<RoleOmnidirectionalCamera>();
    RoleManager::AddRole<RoleRoomManager>();
    RoleManager::AddRole<RoleScreenShot>();
    RoleManager::AddRole<RoleStageEffect>();
    RoleManager::AddRole<RoleSwitcher>();
    RoleManager::AddRole<RoleVirtualCamera>();
    RoleManager::AddRole<RoleVoiceOnly>();
}

}  // namespace selvik
