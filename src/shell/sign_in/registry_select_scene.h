#pragma once

#include "core/scenes/scene_controller.h"
#include "platform/ui/widgets/button.h"
#include "shell/start/scene_names.h"

namespace selvik {

/// Where a user who is not signed in begins.
class RegistrySelectSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::RegistrySelect; }

    Routine Initialize(IParam param) override;

private:
    static void onClickRegistryButton();
    static void onClickLoginButton();

    Ref<Button> registryButton;
    Ref<Button> loginButton;
    /// Inactive until the screen is upright.
    Ref<SceneObject> canvas;

    SELVIK_FIELDS(RegistrySelectSceneController, Component, registryButton, loginButton, canvas)
};

}  // namespace selvik
