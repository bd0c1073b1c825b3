#include "realtime/voice/greeting_voice_chat.h"

#include "platform/scene/scene_object.h"
#include "platform/tween/tweens.h"

namespace selvik {

void GreetingVoiceChatMobileObjectController::OnCreate() {
    // Hidden until the room says whose it is.
    Owner().SetActive(false);
}

void GreetingVoiceChatMobileObjectController::OnInstantiate() {
    if (!IsMine()) return;
    Owner().SetActive(true);
    OnCreated::Instance(this).PublishGlobal();
}

void GreetingVoiceChatMobileObjectController::OnEnable() {
    if (std::exchange(configured, true) || !zrkNetworkVoice) return;
    // It speaks only to the performers that the live client names, and only during the user's turn.
    zrkNetworkVoice->SetStreamType(VoiceStreamType::MULTICAST);
    zrkNetworkVoice->SetTransmit(false);
    zrkNetworkVoice->Set3D(true);
}

void GreetingVoiceChatMobileObjectController::OnDestroy() { OnDestroyed::Instance(this).PublishGlobal(); }

void GreetingVoiceChatOperatorObject::OnEnable() {
    if (std::exchange(configured, true)) return;
    if (draventStreamingPlayer) draventStreamingPlayer->SetCurrentGain(6);
    if (zrkNetworkMusic) zrkNetworkMusic->Set3D(true);
}

void GreetingVoiceChatOperatorObject::DoVoiceFadeOut(float time) {
    if (audioSource) Tweens::Volume(*audioSource, 0, time);
}

}  // namespace selvik
