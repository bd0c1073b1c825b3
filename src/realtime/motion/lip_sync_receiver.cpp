/*
 * Looks up the mouth and the facial control once, when first enabled, then passes vowel weights on
 * to the mouth.
 */
#include "realtime/motion/lip_sync_receiver.h"

#include "core/broker/destroy_callback.h"
#include "presentation/avatar/face/avatar_facial_detail_manager.h"

namespace selvik {

void LipSyncReceiver::OnEnable() {
    // Each control message that enables the component again leads back here, and a second
    // subscription must not be added.
    if (found) return;
    found = true;
    mouthPresenter = Owner().GetComponentInChildren<MouthPresenter>();
    auto* manager = Owner().GetComponentInParent<AvatarFacialDetailManager>();
    if (!manager) return;
    const Ref<LipSyncReceiver> self(this);
    // Tied to the object's destruction, not to disabling: a disabled receiver must still hear the
    // message that enables it again.
    DisposeOnDestruction(AvatarFacialDetailManager::SetControlMessage::ReceiveObject(
                             &manager->Owner(),
                             [self](const AvatarFacialDetailManager::SetControlMessage& message) {
                                 if (self) self->SetEnabled(!message.IsControl());
                             }),
                         &Owner());
}

void LipSyncReceiver::ApplyLipData(std::uint8_t a, std::uint8_t i, std::uint8_t u, std::uint8_t e, std::uint8_t o) {
    if (mouthPresenter) mouthPresenter->BlendLip({a, i, u, e, o});
}

void LipSyncReceiver::RecvBlendLip(const std::vector<std::uint8_t>& data) {
    if (data.size() < 5) return;
    ApplyLipData(data[0], data[1], data[2], data[3], data[4]);
}

}  // namespace selvik
