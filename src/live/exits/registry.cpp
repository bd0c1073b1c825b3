/*
 * Adds the exit components, among them the leave countdown and its popup, to the component
 * registry in one call.
 */
#include "live/registry.h"

#include "live/exits/exit_scenes.h"
#include "live/exits/go_to_home.h"
#include "live/exits/leave_user_ui.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterExits() {
    ComponentRegistry::Add<GoToHome, LeaveUserUICommon, LeaveUserPopup, InGameKicked2dSceneController,
                           RemoveHMDSceneController>();
}

}  // namespace selvik
