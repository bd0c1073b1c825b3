#pragma once

#include <memory>
#include <optional>

#include "core/tasks/step_result.h"
#include "platform/tasks/task.h"
#include "service/events/event_status.h"

namespace selvik::WaitingSceneUtil {

/// The event's status, fetched outside the gateway's lock; a failure is the result's error text.
Task<> GetEventStatus(int eventId, std::optional<int> eventScheduleId,
                      std::shared_ptr<StepResult<std::shared_ptr<EventStatus>>> result);

}  // namespace selvik::WaitingSceneUtil
