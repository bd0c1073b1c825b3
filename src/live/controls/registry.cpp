/*
 * Puts the component types of the in-game controls into the component registry, all in one call.
 */
#include "live/registry.h"

#include "live/controls/in_game_menu_open.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/ui_on_off_switcher.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterControls() {
    ComponentRegistry::Add<InGameUIRoot, UIOnOffSwitcher, ObservablePointerTrigger, InGameMenuOpen>();
}

}  // namespace selvik
