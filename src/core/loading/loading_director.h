#pragma once

#include "core/singletons/singleton_component.h"

namespace selvik {

/// The overlay that flows show while they load: a spinner and a black cover. Either one swallows taps.
class LoadingDirector final : public SingletonComponent<LoadingDirector> {
public:
    void ShowLoading();
    void ShowBlackLoading() { loadingBlack->SetActive(true); }
    /// Takes back both.
    void HiddenLoading();

    /// For `WhileLoading`. The spinner also shows while any wait is open, so that one which ends does not hand the user
    /// the buttons behind another.
    void BeginWait();
    void EndWait();

private:
    void UpdateSpinner();

    Ref<SceneObject> loadingObject;
    Ref<SceneObject> loadingBlack;
    bool isLoadingShown = false;
    int openWaits = 0;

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
