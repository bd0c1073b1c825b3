#pragma once

#include "platform/tasks/task.h"

/// The exits in which the greeting paths end.
namespace selvik::GreetingReturnHomeUtil {

/// After `waitSeconds`, back to the user main scene in 2D and portrait, unless another exit of the visit went first.
Task<> ReturnToHome(float waitSeconds);

}  // namespace selvik::GreetingReturnHomeUtil
