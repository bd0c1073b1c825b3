#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "core/tasks/step_result.h"
#include "platform/tasks/task.h"
#include "realtime/crowd/greeting_audience_data.h"
#include "service/events/event_status.h"

/// The greeting's REST calls. Both run beside the gateway's other calls, outside its lock: the queue is polled while
/// the visit's other calls run.
namespace selvik::GreetingAudienceAPIController {

inline constexpr int RETRY_COUNT = 3;
/// Between two polls that succeeded, and before the way home after the last failure.
inline constexpr float WAIT_SECONDS = 3;

using AudienceListResult = std::shared_ptr<StepResult<std::vector<GreetingAudienceData>>>;

/// The event's queue, appended to `result->content` in the service's order. Up to three attempts, a frame apart;
/// after the third failure the last error is in `result->error`.
Task<> GetAudienceList(int eventID, std::optional<int> eventScheduleId, AudienceListResult result);

/// The visit's event status, every 3 s after a success and a frame after a failure, until three polls in a row have
/// failed (`onError`, once) or the routine is stopped.
Task<> UpdateEventStatus(std::function<void(std::shared_ptr<EventStatus>)> onSuccess, std::function<void()> onError);

}  // namespace selvik::GreetingAudienceAPIController
