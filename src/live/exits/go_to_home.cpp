/*
 * Turns a selection of the leave button into an exit by one of two routes. The headset view claims
 * the exit at once, while the flat views claim it only when OK is pressed, so a cancelled popup
 * claims nothing. On both routes LiveExit::Begin comes before the analytics call, so a refused
 * exit is not logged.
 */
#include "live/exits/go_to_home.h"

#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/live_exit.h"
#include "live/welcome/welcome_live_scene.h"
#include "platform/scene/search.h"
#include "service/analytics/analytics.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

void GoToHome::OnStart() {
    // Only the welcome live leads back to the registry-select scene, when it was opened from there.
    const auto* welcomeLive = FindComponent<WelcomeLiveSceneController>();
    fromRegistryScene = welcomeLive && welcomeLive->FromRegistryScene();
    selectButton->SelectedAction = [this] { OnSelect(); };
}

void GoToHome::OnSelect() {
    const auto* option = InGameOptionObject::Option();
    if (option && option->VRType == VRType::BothEye) {
        if (!LiveExit::Begin()) return;
        Analytics::LogGoToHome();
        SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>(
            RemoveHMDSceneParam{.FromRegistryScene = fromRegistryScene}, true);
        return;
    }
    // Keeps repeated selections from stacking confirmations.
    if (iswaiting) return;
    StartRoutine(Confirm());
}

Routine GoToHome::Confirm() {
    iswaiting = true;
    // Copied so that the OK handler captures a plain value and does not depend on this component
    // still being there.
    const bool toRegistry = fromRegistryScene;
    try {
        co_await PopupDirector::Instance().CreatePopup({
            .Body = toRegistry ? CONFIRM_TO_REGISTRY : CONFIRM_TO_MAIN,
            .ButtonLabel1 = "OK",
            .Action1 =
                [toRegistry] {
                    if (!LiveExit::Begin()) return;
                    Analytics::LogGoToHome();
                    const auto changer = LiveSceneChanger::Instance();
                    if (!changer) return;
                    if (toRegistry) {
                        changer->GoToRegistrySelectScene(true);
                    } else {
                        changer->GoToUserMainScene(true);
                    }
                },
            .ButtonLabel2 = "キャンセル",
        });
    } catch (...) {
        // Without this reset a failed popup would leave iswaiting set, and the button would ignore
        // later selections in the flat views.
        iswaiting = false;
        throw;
    }
    iswaiting = false;
}

}  // namespace selvik
