// PLACEHOLDER: the owner of this file replaces it.
#include "live/welcome/welcome_live_scene.h"

namespace selvik {

Routine WelcomeLiveSceneController::Initialize(IParam) { co_return; }

}  // namespace selvik
