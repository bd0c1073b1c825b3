#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/ui/widgets/button.h"
#include "shell/start/scene_names.h"
#include "shell/welcome/direct_welcomelive_use_case.h"

namespace selvik {

/// Where a user who is not signed in begins: sign-up, login, or the first welcome live without an account.
class RegistrySelectSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::RegistrySelect; }

    Routine Initialize(IParam param) override;

private:
    static void onClickRegistryButton();
    static void onClickLoginButton();
    /// Fetches the list of welcome lives first, which may not have come at launch.
    void onClickWelcomeLiveButton();
    static void OnWelcomeLiveState(LaunchState state);

    Ref<Button> registryButton;
    Ref<Button> loginButton;
    Ref<Button> welcomeLiveButton;
    /// Inactive until the screen is upright.
    Ref<SceneObject> canvas;
    DirectWelcomeliveUseCase directWelcomeliveUseCase{std::make_shared<MasterDataRepository>()};

    SELVIK_FIELDS(RegistrySelectSceneController, Component, registryButton, loginButton, welcomeLiveButton, canvas)
};

}  // namespace selvik
