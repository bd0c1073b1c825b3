/*
 * Builds scene objects from templates that are looked up by path, for the steps that room set-ups
 * share.
 */
#include "realtime/roles/room_setupper_util.h"

#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "realtime/gaze/look_target_manager.h"

namespace selvik {

InGameErrorDialogManager& RoomSetupperCommonProcess::commonInitialize(const std::string& errorDialogPath,
                                                                      const std::string& suffixMessageWhenNotRetry) {
    auto& object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate(errorDialogPath));
    auto* manager = object.GetComponent<InGameErrorDialogManager>();
    // A template without the dialog component ends the set-up here, before the gaze targets are
    // made.
    if (!manager) throw MissingObjectError(typeid(InGameErrorDialogManager*));
    manager->Initialize("", suffixMessageWhenNotRetry);
    LookTargetManager::Create();
    // The caller gets a reference to the component on the new scene object and does not own it.
    return *manager;
}

void RoomSetupperUtil::InstantiateTvController() {
    SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/TvScreenController"));
}

}  // namespace selvik
