#pragma once

#include "core/singletons/singleton_component.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {

/// The way by which the layers below leave for one of the shell's scenes.
class MobileSceneChanger final : public SingletonComponent<MobileSceneChanger>,
                                 public LiveSceneChanger::ILiveSceneChanger {
public:
    void GoToUserMainScene(bool clearOnLoad) override;
    void GoToRegistrySelectScene(bool clearOnLoad) override;
    void GoToSplashScene() override;
};

}  // namespace selvik
