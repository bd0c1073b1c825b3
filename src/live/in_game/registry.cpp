/*
 * Enters the phone's in-game controller in the component registry by its type.
 */
#include "live/registry.h"

#include "live/in_game/in_game_mobile_controller.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterInGame() { ComponentRegistry::Add<InGameMobileController>(); }

}  // namespace selvik
