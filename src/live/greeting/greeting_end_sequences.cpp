// PLACEHOLDER: the owner of this file replaces it.
#include "live/greeting/greeting_return_home_util.h"

namespace selvik {

void GreetingReturnHomeUtil::ChangeToEndScene() {}
void GreetingReturnHomeUtil::AlreadyFinished() {}
void GreetingReturnHomeUtil::FinishEvent(const GreetingParam&, std::function<void()>) {}

}  // namespace selvik
