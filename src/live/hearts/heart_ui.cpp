/*
 * Ties the heart button to its presenter, the total counter and the pool of rising hearts. The
 * presenter calls back into this view for each tap, to raise the counter and to launch a heart.
 */
#include "live/hearts/heart_ui.h"

#include "live/room_status/room_status_controller.h"

namespace selvik {

void HeartUI::Init() {
    if (sendHeartPresenter) return;
    sendHeartPresenter = std::make_unique<SendHeartPresenter>(*this);
    // Without a button the taps are an empty stream, but the presenter's send timer still runs.
    sendHeartPresenter->Initialize(sendHeartButton ? sendHeartButton->Clicks() : Observable<>::Empty());

    effectPool = std::make_shared<FloatingHeartEffectPool>(sendHeartEffect,
                                                           sendHeartEffectRoot ? sendHeartEffectRoot : Ref(Owner()));

    const auto follow = [this](bool isDisabled) {
        if (sendHeartButton) sendHeartButton->SetInteractable(!isDisabled);
    };
    RoomStatusController::OnReceiveDisableInteractionUi::ReceiveGlobal(
        [follow](const RoomStatusController::OnReceiveDisableInteractionUi& message) {
            follow(message.DisableInteractionUi());
        })
        .AddTo(*this);
    // The message only reports changes from now on, so the state already in force is applied once
    // by hand.
    follow(RoomStatusController::IsDisableInteractionButton());
}

void HeartUI::UpdateTotalHeartPlus1() {
    if (totalHeartUi) totalHeartUi->UpdateTotalHeartPlus1();
}

void HeartUI::CreateSendHeartAnimation() {
    if (!effectPool) return;
    if (auto* effect = effectPool->Rent()) effect->PlayEffect(FloatingHeartEffect::HeartType::SendHeart, effectPool, 0);
}

void HeartUI::OnDestroy() {
    if (effectPool) effectPool->Dispose();
}

}  // namespace selvik
