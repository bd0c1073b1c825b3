#pragma once

#include <memory>
#include <vector>

#include "api/model/json_value.h"
#include "platform/scene/component.h"
#include "platform/tasks/task.h"
#include "service/gateway/api_response.h"

namespace selvik {

class GreetingAudienceController;
class Transform;
class ZrkNetworkVoice;

/// The user's voice to the performers during a greeting: asks the service for the user's voice object in the room,
/// takes its network voice once the object has announced itself, and transmits to the players who receive mobile
/// voice while it is the user's turn.
class GreetingVoiceChatControllerImple : public Component {
public:
    static constexpr int RETRY_COUNT_OF_CREATING_OBJECT = 3;
    static constexpr char VOICE_OBJECT_PATH[] = "Prefabs/VoiceObject/GreetingVoiceChatMobileObject";

    /// Before the set-up: where the voice object is placed, and whose error exit is taken. The transform must live as
    /// long as this component, as that of the controller's own object does.
    void SetUp(Transform& avatarTransform, GreetingAudienceController& owner);

    /// Once: requests the voice object for the visit's event.
    Task<> SetupZrkNetworkVoice();
    /// Up to three attempts, none waited for; the last one's outcome is left in `response`.
    Task<> CreateGreetingVoiceChatMobileObject(ResponseHolder<api::JsonValue> response, int eventId);
    /// Waits for the voice and for a receiving player, points the voice at those players and transmits.
    Task<> SetTargetAvatorIDAndTransmit();
    void setTransmit(bool transmit);
    void SetTransmitDisable() { setTransmit(false); }

    /// Once the first request for the voice object has succeeded; never cleared.
    bool IsInitialized() const { return isInitialized; }

protected:
    /// The owner's way out after a connection error.
    virtual void ReturnToHomeForError();

private:
    /// A phone keeps its sound on the earpiece unless told otherwise, and a headset takes it back.
    Routine HeadsetMonitor();

    Ref<GreetingAudienceController> greetingAudienceController;
    Transform* avatarTransform = nullptr;
    /// That of the user's own voice object, once it has announced itself; a reconnection's object replaces it.
    Ref<ZrkNetworkVoice> zrkNetworkVoice;
    /// Every one of the user's that has announced itself, the replaced ones too while they last: a room may send its
    /// objects again after a reconnection, and an older one must not go on sending after the turn.
    std::vector<Ref<ZrkNetworkVoice>> ownVoices;
    bool isInitialized = false;
    bool isSubscribed = false;
    bool isAudioOutToSpeaker = false;
};

}  // namespace selvik
