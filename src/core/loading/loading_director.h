#pragma once

#include "core/singletons/singleton_component.h"

namespace selvik {

/// The overlay that flows show while they load: a spinner and a black cover. Either one swallows taps.
class LoadingDirector final : public SingletonComponent<LoadingDirector> {
public:
    void ShowLoading() { loadingObject->SetActive(true); }
    void ShowBlackLoading() { loadingBlack->SetActive(true); }
    /// Hides both.
    void HiddenLoading();

private:
    Ref<SceneObject> loadingObject;
    Ref<SceneObject> loadingBlack;

    SELVIK_FIELDS(LoadingDirector, Component, loadingObject, loadingBlack)
};

class LoadingCircle final : public Component {
private:
    void OnUpdate() override;

    Ref<SceneObject> loadingImage;
    float rotateZ = 0;

    SELVIK_FIELDS(LoadingCircle, Component, loadingImage)
};

}  // namespace selvik
