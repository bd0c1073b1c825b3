#include "live/waiting/waiting_scene_util.h"

#include "service/clients/event_service_api_client.h"
#include "service/events/event_status_mapper.h"
#include "service/gateway/api_common.h"

namespace selvik {

Task<> WaitingSceneUtil::GetEventStatus(int eventId, std::optional<int> eventScheduleId,
                                        std::shared_ptr<StepResult<std::shared_ptr<EventStatus>>> result) {
    // Outside the gateway's lock: the waiting rooms poll while other calls of the visit run.
    const auto response = co_await APICommon::StartApi(EventServiceApiClient::GetEventStatus, eventId, eventScheduleId);
    if (!response.Success()) {
        result->error = response.Exception->what();
        co_return;
    }
    try {
        result->content = EventStatusMapper::Map(*response.Content);
    } catch (const std::exception& error) {
        result->error = error.what();
    }
}

}  // namespace selvik
