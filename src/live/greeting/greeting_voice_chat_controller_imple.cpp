// PLACEHOLDER: the owner of this file replaces it.
#include "live/greeting/greeting_voice_chat_controller_imple.h"

namespace selvik {

void GreetingVoiceChatControllerImple::SetUp(Transform&, GreetingAudienceController&) {}
Task<> GreetingVoiceChatControllerImple::setupZrkNetworkVoice() { co_return; }
Task<> GreetingVoiceChatControllerImple::CreateGreetingVoiceChatMobileObject(ResponseHolder<api::JsonValue>, int) {
    co_return;
}
Task<> GreetingVoiceChatControllerImple::SetTargetAvatorIDAndTransmit() { co_return; }
void GreetingVoiceChatControllerImple::setTransmit(bool) {}

}  // namespace selvik
