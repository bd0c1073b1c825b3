#pragma once

#include "core/broker/broker_message.h"
#include "platform/audio/sound_source.h"
#include "platform/voice/network_voice.h"

namespace selvik {

/// The voice object that a user owns during a greeting, which sends the microphone to the performers. It is hidden on
/// every client but its owner's, where it announces itself.
class GreetingVoiceChatMobileObjectController : public ZrkBehaviour {
public:
    /// The built-in template, the one of which a fan may own an object.
    static constexpr char TEMPLATE_PATH[] = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";

    // Both carry the controller.

    /// On the owner's client, once the room has made the object.
    struct OnCreated : BrokerMessage<OnCreated, Ref<GreetingVoiceChatMobileObjectController>> {
        GreetingVoiceChatMobileObjectController* GreetingVoiceChatMobileObjectController() const {
            return param1.Get();
        }
    };
    struct OnDestroyed : BrokerMessage<OnDestroyed, Ref<GreetingVoiceChatMobileObjectController>> {
        GreetingVoiceChatMobileObjectController* GreetingVoiceChatMobileObjectController() const {
            return param1.Get();
        }
    };

    SoundSource* GetAudioSource() const { return audioSource.Get(); }
    ZrkNetworkVoice* GetZrkNetworkVoice() const { return zrkNetworkVoice.Get(); }
    ZrkIdentity* GetZrkIdentity() const { return zrkIdentity.Get(); }

private:
    void OnCreate() override;
    void OnInstantiate() override;
    void OnEnable() override;
    void OnDestroy() override;

    Ref<ZrkIdentity> zrkIdentity;
    Ref<ZrkNetworkVoice> zrkNetworkVoice;
    Ref<SoundSource> audioSource;
    bool configured = false;

    SELVIK_FIELDS(GreetingVoiceChatMobileObjectController, Component, zrkIdentity, zrkNetworkVoice, audioSource)
};

/// The performers' voice as the users hear it during a greeting.
class GreetingVoiceChatOperatorObject : public ZrkBehaviour {
public:
    /// Fades the voice out over that many seconds.
    void DoVoiceFadeOut(float time);

private:
    void OnEnable() override;

    Ref<DraventStreamingPlayer> draventStreamingPlayer;
    Ref<ZrkNetworkMusic> zrkNetworkMusic;
    Ref<SoundSource> audioSource;
    bool configured = false;

    SELVIK_FIELDS(GreetingVoiceChatOperatorObject, Component, draventStreamingPlayer, zrkNetworkMusic, audioSource)
};

}  // namespace selvik
