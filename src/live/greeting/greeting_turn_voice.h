#pragma once

#include <memory>

#include "api/model/json_value.h"
#include "platform/base/ref.h"
#include "platform/tasks/routine.h"
#include "service/gateway/api_response.h"

namespace selvik {

class GreetingVoiceChatControllerImple;

/// What the greeting's states ask of the user's voice chat. `GreetingVoiceChatControllerImple` is the app's; a test
/// may put its own in its place.
class IGreetingVoiceChat {
public:
    virtual ~IGreetingVoiceChat() = default;

    virtual bool IsInitialized() const = 0;
    /// Waits for the voice and a receiving player, then transmits to those players.
    virtual Task<> SetTargetAvatorIDAndTransmit() = 0;
    virtual void SetTransmitDisable() = 0;
    /// A new voice object, after a reconnection; the outcome is left in `response`.
    virtual Task<> CreateGreetingVoiceChatMobileObject(ResponseHolder<api::JsonValue> response, int eventId) = 0;
};

/// The app's voice chat behind that interface. Once the component is gone, it is never initialised and transmits
/// nothing.
std::shared_ptr<IGreetingVoiceChat> GreetingVoiceChatOf(Ref<GreetingVoiceChatControllerImple> voiceChat);

/// The one step that starts the user's transmitting. It runs on the persistent application object, so that no state
/// change cuts it off by the way; but a turn that ends must end it, or a step still waiting for the voice or for a
/// performer would open the user's microphone during someone else's turn.
class GreetingTransmitStep {
public:
    explicit GreetingTransmitStep(std::shared_ptr<IGreetingVoiceChat> voiceChat) : voiceChat(std::move(voiceChat)) {}
    ~GreetingTransmitStep() { Cancel(); }
    GreetingTransmitStep(const GreetingTransmitStep&) = delete;
    GreetingTransmitStep& operator=(const GreetingTransmitStep&) = delete;

    /// In place of a step that runs already. Awaiting the handle waits for the transmitting to begin, or for `Stop`.
    RoutineHandle Start();
    /// Cancels the step and switches transmitting off; nothing when no step was started since the last stop.
    void Stop();
    bool IsRunning() const { return !running.IsDone(); }

    IGreetingVoiceChat& VoiceChat() const { return *voiceChat; }

private:
    void Cancel() const { running.Stop(); }

    std::shared_ptr<IGreetingVoiceChat> voiceChat;
    RoutineHandle running;
    /// A step was started since the last stop, so the voice may be on.
    bool mayTransmit = false;
};

}  // namespace selvik
