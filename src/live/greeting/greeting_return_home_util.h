#pragma once

#include <functional>

#include "platform/tasks/task.h"
#include "presentation/viewer/greeting_param.h"

/// The exits in which the greeting paths end.
namespace selvik::GreetingReturnHomeUtil {

/// After `waitSeconds`, back to the user main scene in 2D and portrait, unless another exit of the visit went first.
Task<> ReturnToHome(float waitSeconds);

/// The end of a greeting: the headset scene in the headset view, else after 2 s a popup whose OK leads home.
void ChangeToEndScene();
/// The user's turn has passed: a white fade, then the end scene.
void AlreadyFinished();
/// The end of a send-off: to the end place through black, the good-bye voice, the doors, then the end scene.
/// `fadeOutCallback` runs at the end place while the screen is black.
void FinishEvent(const GreetingParam& greetingParam, std::function<void()> fadeOutCallback);

}  // namespace selvik::GreetingReturnHomeUtil
