/*
 * Puts the app's voice chat component behind the interface that the greeting's states use, and
 * runs the one step that starts the transmitting. Starting replaces a step still under way; the
 * new one then waits inside the component until it can send. Stopping cancels that wait before it
 * switches the voice off, so that a late step cannot switch it on again.
 */
#include "live/greeting/greeting_turn_voice.h"

#include "core/app/application_manager.h"
#include "live/greeting/greeting_voice_chat_controller_imple.h"

namespace selvik {
namespace {

class AppVoiceChat final : public IGreetingVoiceChat {
public:
    explicit AppVoiceChat(Ref<GreetingVoiceChatControllerImple> voiceChat) : voiceChat(std::move(voiceChat)) {}

    bool IsInitialized() const override { return voiceChat && voiceChat->IsInitialized(); }
    Task<> SetTargetAvatorIDAndTransmit() override {
        // Its own routine ends with the component, so what is left to do here is nothing.
        if (!voiceChat) return Nothing();
        return voiceChat->SetTargetAvatorIDAndTransmit();
    }
    void SetTransmitDisable() override {
        if (voiceChat) voiceChat->SetTransmitDisable();
    }
    Task<> CreateGreetingVoiceChatMobileObject(ResponseHolder<api::JsonValue> response, int eventId) override {
        if (!voiceChat) return Missing(std::move(response));
        return voiceChat->CreateGreetingVoiceChatMobileObject(std::move(response), eventId);
    }

private:
    static Task<> Nothing() { co_return; }
    static Task<> Missing(ResponseHolder<api::JsonValue> response) {
        response->Exception = SelvikException("The voice chat is gone.");
        co_return;
    }

    Ref<GreetingVoiceChatControllerImple> voiceChat;
};

// Taken by value, so that the coroutine's own frame keeps the voice chat alive across its waits.
Routine Transmit(std::shared_ptr<IGreetingVoiceChat> voiceChat) { co_await voiceChat->SetTargetAvatorIDAndTransmit(); }

}  // namespace

std::shared_ptr<IGreetingVoiceChat> GreetingVoiceChatOf(Ref<GreetingVoiceChatControllerImple> voiceChat) {
    return std::make_shared<AppVoiceChat>(std::move(voiceChat));
}

RoutineHandle GreetingTransmitStep::Start() {
    Cancel();
    mayTransmit = true;
    running = ApplicationManager::Instance().StartRoutine(Transmit(voiceChat));
    return running;
}

void GreetingTransmitStep::Stop() {
    Cancel();
    // Lets several places stop the same turn: GreetingMyOrder on the room's reading and in
    // OnLeave, then GreetingEnding. Only the first reaches the voice chat.
    if (!mayTransmit) return;
    mayTransmit = false;
    voiceChat->SetTransmitDisable();
}

}  // namespace selvik
