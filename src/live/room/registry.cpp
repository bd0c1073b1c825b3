/*
 * Adds the room set-up to the component registry, the one type registered here.
 */
#include "live/registry.h"

#include "live/room/mobile_room_setupper.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterRoom() { ComponentRegistry::Add<MobileRoomSetupper>(); }

}  // namespace selvik
