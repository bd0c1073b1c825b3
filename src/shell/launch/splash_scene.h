#pragma once

#include "core/scenes/scene_controller.h"
#include "shell/launch/launch_use_case.h"
#include "shell/start/scene_names.h"

namespace selvik {

class SplashSceneController;

/// Runs the launch check, and sends the user on by its outcome.
class SplashPresenter {
public:
    explicit SplashPresenter(SplashSceneController& scene);

    void OnStart();
    void CheckLaunchState(LaunchState state);
    static void GoRegistrySelectScene();

private:
    SplashSceneController& scene;
    LaunchUseCase launchUseCase;
};

/// The first scene, and the one to return to when the launch check must run again.
class SplashSceneController final : public UserBaseSceneController {
public:
    static std::string SceneName(const IParam&) { return MobileSceneDefine::Name::Splash; }

    static void GoAgreementScene();
    static void ShowNetworkErrorDialog(std::function<void()> action);

private:
    // Not `Initialize`, which nobody runs for the first scene.
    void OnStart() override;

    SplashPresenter presenter{*this};
};

}  // namespace selvik
