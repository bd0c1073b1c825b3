#pragma once

#include <memory>

#include "live/hearts/floating_heart_effect.h"
#include "live/hearts/total_heart_presenter.h"
#include "platform/tween/tween.h"
#include "platform/ui/label.h"

namespace selvik {

/// The event's heart total, counted up to every new total.
class TotalHeartUI : public Component {
public:
    /// The swipe view's counter, with floating hearts.
    void Init2dUi();
    /// The headset views' counter.
    void Init3dUi();

    /// Counts the text from `start` up to `target`, in place of a count that is still running.
    void UpdateTotalHeartText(int target, int start, float seconds);
    void SetTotalHeartText(int count);
    void UpdateTotalHeartPlus1();
    /// One heart floats up after `delaySeconds`.
    void PlayTotalHeartAnimation(float delaySeconds);

    const TotalHeartPresenter* Presenter() const { return totalHeartPresenter.get(); }
    const FloatingHeartEffectPool* EffectPool() const { return effectPool.get(); }

private:
    void Start(bool is2dUi);
    void OnDestroy() override;

    Ref<Label> totalHeartText;
    Ref<SceneObject> totalHeartEffectRoot;
    std::shared_ptr<Template> totalHeartEffect;
    std::unique_ptr<TotalHeartPresenter> totalHeartPresenter;
    Tween totalHeartCountUpTween;
    std::shared_ptr<FloatingHeartEffectPool> effectPool;

    SELVIK_FIELDS(TotalHeartUI, Component, totalHeartText, totalHeartEffectRoot, totalHeartEffect)
};

}  // namespace selvik
