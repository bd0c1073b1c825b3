/*
 * Makes the greeting's two service calls as coroutines that count failures and give up at
 * RETRY_COUNT. GetAudienceList ends at its first success and leaves the rows in the caller's
 * shared result, while UpdateEventStatus keeps polling and reports through callbacks. Each failure
 * is logged, but the caller learns only of the one that ends the routine.
 */
#include "live/greeting/greeting_audience_api_controller.h"

#include "core/log/live_debug.h"
#include "core/visit/in_game_option.h"
#include "platform/tasks/waits.h"
#include "service/clients/event_service_api_client.h"
#include "service/events/event_status_mapper.h"
#include "service/gateway/api_common.h"

namespace selvik {
namespace {

constexpr char CATEGORY[] = "グリーティング";

void ReadAudiences(const api::SelvikListAudiencesResponse& reply, std::vector<GreetingAudienceData>& entries) {
    // A reply without a list still counts as a success, with nothing added.
    if (!reply.Audiences) return;
    for (const auto& audience : *reply.Audiences) {
        // The queue number and the player are what the greeting goes by; a row without them is nobody's place.
        if (!audience.Number || !audience.PlayerId) {
            LiveDebug::LogError(CATEGORY, "An audience without a number or player id was left out");
            continue;
        }
        // Absent texts become empty strings, so readers of the entry need no check for presence.
        entries.push_back({.serialNumber = *audience.Number,
                           .playerID = static_cast<std::uint32_t>(*audience.PlayerId),
                           .userName = audience.Nickname.value_or(""),
                           .userNameRuby = audience.NicknameKana.value_or(""),
                           .image_url = audience.IconUrl.value_or("")});
    }
}

}  // namespace

Task<> GreetingAudienceAPIController::GetAudienceList(int eventID, std::optional<int> eventScheduleId,
                                                      AudienceListResult result) {
    for (int errorCount = 0;;) {
        const auto response =
            co_await APICommon::StartApi(EventServiceApiClient::GetListAudiences, eventID, eventScheduleId);
        if (response.Success()) {
            // Rows are added only from a successful reply, so failed attempts leave no partial or
            // repeated entries.
            ReadAudiences(*response.Content, result->content);
            co_return;
        }
        const std::string detail = response.Exception->what();
        LiveDebug::LogError(CATEGORY, "list_audiences: " + detail);
        // With a limit of 3, the first and second failures wait a frame and try again; the third
        // stores its text and ends.
        if (++errorCount >= RETRY_COUNT) {
            result->error = detail;
            co_return;
        }
        co_await NextFrame();
    }
}

Task<> GreetingAudienceAPIController::UpdateEventStatus(std::function<void(std::shared_ptr<EventStatus>)> onSuccess,
                                                        std::function<void()> onError) {
    for (int errorCount = 0;;) {
        // Read again for each poll, so a changed visit is followed. Without an option the call
        // goes out with event id 0 and no schedule.
        const auto* option = InGameOptionObject::Option();
        const int eventId = option ? option->EventID : 0;
        const auto scheduleId = option ? option->EventScheduleID : std::nullopt;
        const auto response = co_await APICommon::StartApi(EventServiceApiClient::GetEventStatus, eventId, scheduleId);
        std::shared_ptr<EventStatus> status;
        std::string detail;
        if (response.Success()) {
            // A reply that cannot be mapped throws here and then counts as a failure, just like a
            // call that did not succeed.
            try {
                status = EventStatusMapper::Map(*response.Content);
            } catch (const std::exception& error) {
                detail = error.what();
            }
        } else {
            detail = response.Exception->what();
        }
        if (status) {
            // Only failures in a row count: after two failures, a success and another failure, the
            // count is 1 and polling goes on.
            errorCount = 0;
            onSuccess(std::move(status));
            co_await Seconds(WAIT_SECONDS);
            continue;
        }
        LiveDebug::LogError(CATEGORY, "get_event_status: " + detail);
        if (++errorCount >= RETRY_COUNT) {
            onError();
            co_return;
        }
        co_await NextFrame();
    }
}

}  // namespace selvik
