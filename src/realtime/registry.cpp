#include "realtime/registry.h"

#include "platform/room/remote_calls.h"
#include "platform/scene/template.h"
#include "realtime/voice/dravent_voice_extension.h"
#include "realtime/voice/greeting_voice_chat.h"
#include "realtime/voice/max_volume_voice_decibel_receiver.h"
#include "realtime/voice/mic_handler.h"

namespace selvik {

void RegisterRealtime() {
    ComponentRegistry::Add<DraventVoiceExtension, DraventMusicExtension, MaxVolumeVoiceDecibelReceiver, MicHandler>();
    ComponentRegistry::Add<GreetingVoiceChatMobileObjectController, GreetingVoiceChatOperatorObject>();
    RemoteCalls::Add<&MaxVolumeVoiceDecibelReceiver::SyncAvatarVoiceDecibelBar>("SyncAvatarVoiceDecibelBar",
                                                                                RpcMarker::Operatable);
}

}  // namespace selvik
