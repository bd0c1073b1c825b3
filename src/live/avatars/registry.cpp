/*
 * Makes the avatar pool and its initializer known to the component registry.
 */
#include "live/registry.h"

#include "live/avatars/avatar_pool_mobile.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterAvatarPool() { ComponentRegistry::Add<AvatarPoolMobile, AvatarInitializerMobile>(); }

}  // namespace selvik
