// PLACEHOLDER: the owner of this file replaces it.
#include "live/waiting/waiting_for_talk_order_scene.h"

namespace selvik {

Routine WaitingForTalkOrderSceneController::Initialize(IParam) { co_return; }

}  // namespace selvik
