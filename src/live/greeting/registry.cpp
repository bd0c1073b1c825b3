/*
 * Hands the component types of the greeting to ComponentRegistry in two calls: the gauge, the info
 * board and the dummy audience first, then the audience and voice chat controllers.
 */
#include "live/registry.h"

#include "live/greeting/greeting_audience_controller.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/greeting_voice_chat_controller_imple.h"
#include "live/greeting/remaining_time_ui.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterGreeting() {
    ComponentRegistry::Add<RemainingTimeUI, GreetingInfoBoard, GreetingDummyAudienceController>();
    ComponentRegistry::Add<GreetingAudienceController, GreetingVoiceChatControllerImple>();
}

}  // namespace selvik
