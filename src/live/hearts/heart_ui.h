#pragma once

#include <memory>

#include "live/hearts/floating_heart_effect.h"
#include "live/hearts/send_heart_presenter.h"
#include "live/hearts/total_heart_ui.h"
#include "platform/scene/component.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The heart button: taps show at once and go to the service in one call every 5 s.
class HeartUI : public Component {
public:
    /// Once; a second call changes nothing.
    void Init();

    /// Raises the counter of this view mode by the user's own tap.
    void UpdateTotalHeartPlus1();
    /// One heart rises from the button.
    void CreateSendHeartAnimation();
    /// The interface that holds a counter for each view mode points the button at the one that shows.
    void SetTotalHeartUi(TotalHeartUI* counter) { totalHeartUi = counter; }

    const SendHeartPresenter* Presenter() const { return sendHeartPresenter.get(); }
    const FloatingHeartEffectPool* EffectPool() const { return effectPool.get(); }

private:
    void OnDestroy() override;

    Ref<Button> sendHeartButton;
    /// The parent of the rising hearts.
    Ref<SceneObject> sendHeartEffectRoot;
    std::shared_ptr<Template> sendHeartEffect;
    /// The counter that was set up for the running view mode.
    Ref<TotalHeartUI> totalHeartUi;
    std::unique_ptr<SendHeartPresenter> sendHeartPresenter;
    std::shared_ptr<FloatingHeartEffectPool> effectPool;

    SELVIK_FIELDS(HeartUI, Component, sendHeartButton, sendHeartEffectRoot, sendHeartEffect, totalHeartUi)
};

}  // namespace selvik
