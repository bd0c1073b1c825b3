/*
 * Runs the heart counter for either kind of view and, in the swipe view only, the hearts that
 * float up from it. Whichever Init function comes first makes the presenter, which then drives the
 * text through the update methods; later Init calls do nothing. Init3dUi makes no effect pool, so
 * PlayTotalHeartAnimation has no effect there.
 */
#include "live/hearts/total_heart_ui.h"

#include <string>

#include "platform/tween/tweens.h"

namespace selvik {

void TotalHeartUI::Init2dUi() {
    if (totalHeartPresenter) return;
    Start(true);
    effectPool = std::make_shared<FloatingHeartEffectPool>(totalHeartEffect,
                                                           totalHeartEffectRoot ? totalHeartEffectRoot : Ref(Owner()));
    // A burst at its largest, and the hearts of the previous one still in the air, come from these.
    constexpr int WARM_COUNT =
        TotalHeartPresenter::MAX_CREATE_HEART_COUNT + TotalHeartPresenter::EXTRA_POOL_HEART_COUNT;
    // All are rented before the first goes back: returned one by one, the same heart could be
    // handed out each time and the pool would stay small.
    std::vector<FloatingHeartEffect*> warm;
    for (int i = 0; i < WARM_COUNT; ++i)
        if (auto* effect = effectPool->Rent()) warm.push_back(effect);
    for (auto* effect : warm) effectPool->Return(*effect);
}

void TotalHeartUI::Init3dUi() {
    if (totalHeartPresenter) return;
    Start(false);
}

void TotalHeartUI::Start(bool is2dUi) {
    totalHeartPresenter = std::make_unique<TotalHeartPresenter>(*this, is2dUi);
    totalHeartPresenter->SetInitTotalCount();
    totalHeartPresenter->StartPolling();
}

void TotalHeartUI::UpdateTotalHeartText(int target, int start, float seconds) {
    // Two counts running at once would both write to the label.
    totalHeartCountUpTween.Kill();
    totalHeartCountUpTween =
        Tweens::Value(*this, start, target, seconds, [this](int count) { SetTotalHeartText(count); });
}

void TotalHeartUI::SetTotalHeartText(int count) {
    if (totalHeartText) totalHeartText->SetText(std::to_string(count));
}

void TotalHeartUI::UpdateTotalHeartPlus1() {
    if (totalHeartPresenter) totalHeartPresenter->UpdateTotalHeartPlus1IfNeed();
}

void TotalHeartUI::PlayTotalHeartAnimation(float delaySeconds) {
    if (!effectPool) return;
    if (auto* effect = effectPool->Rent())
        effect->PlayEffect(FloatingHeartEffect::HeartType::TotalHeart, effectPool, delaySeconds);
}

void TotalHeartUI::OnDestroy() {
    // Ended by hand, since the pool is shared and letting go of this pointer need not end it.
    if (effectPool) effectPool->Dispose();
}

}  // namespace selvik
