/*
 * Copies the room set-up's template into the scene on each call and returns the copy's component
 * by reference, not as an owning pointer.
 */
#include "live/roles/role_initializer_for_mobile.h"

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "live/room/mobile_room_setupper.h"

namespace selvik {

IRoomSetupper& RoleInitializerForMobile::CreateRoomSetupper() {
    auto& object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(ROOM_SETUPPER_PATH));
    return *object.GetComponent<MobileRoomSetupper>();
}

}  // namespace selvik
