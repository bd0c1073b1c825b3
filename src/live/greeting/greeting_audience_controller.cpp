// PLACEHOLDER: the owner of this file replaces it.
#include "live/greeting/greeting_audience_controller.h"

namespace selvik {

void GreetingAudienceController::Initialize(GreetingMode) {}
void GreetingAudienceController::ReturnToHomeForError() {}

}  // namespace selvik
