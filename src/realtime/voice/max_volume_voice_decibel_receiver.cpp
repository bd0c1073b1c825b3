/*
 * Links the meter controller on its own object to a fixed network id, and passes received levels
 * on to it.
 */
#include "realtime/voice/max_volume_voice_decibel_receiver.h"

namespace selvik {

void MaxVolumeVoiceDecibelReceiver::OnCreate() {
    controller = Owner().GetComponent<MaxVolumeVoiceDecibelController>();
    ZrkIdentity* identity = Identity();
    if (!identity) identity = &Owner().AddComponent<ZrkIdentity>();
    identity->SetCustomId(ZrkIdentityID);
}

void MaxVolumeVoiceDecibelReceiver::SyncAvatarVoiceDecibelBar(std::int32_t maxValue) {
    // A level that arrives without a controller is dropped.
    if (controller) controller->UpdateValue(maxValue);
}

}  // namespace selvik
