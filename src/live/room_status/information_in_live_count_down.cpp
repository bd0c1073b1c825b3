/*
 * A polling routine and the frame update work together through the event status kept in the
 * visit's option. The routine runs while the component is enabled, fetches the status and stores
 * it; the frame update redraws from it, but only once a fetch has succeeded. The time left is
 * measured against server time.
 */
#include "live/room_status/information_in_live_count_down.h"

#include <fmt/format.h>

#include "core/log/live_debug.h"
#include "core/time/server_time.h"
#include "core/visit/in_game_option.h"
#include "live/waiting/waiting_scene_util.h"
#include "platform/tasks/waits.h"

namespace selvik {

std::string InformationInLiveCountDown::FormatRemainTime(std::chrono::seconds remain) {
    using namespace std::chrono;
    const auto total = remain.count() < 0 ? 0 : remain.count();
    // For example, 90061 seconds are 25 hours, 1 minute and 1 second: 25 % 24 leaves 1, so the
    // text is "01:01:01".
    return fmt::format("{:02}:{:02}:{:02}", total / 3600 % 24, total / 60 % 60, total % 60);
}

void InformationInLiveCountDown::OnEnable() { polling = StartRoutine(Poll()); }

void InformationInLiveCountDown::OnDisable() { polling.Stop(); }

void InformationInLiveCountDown::OnUpdate() {
    if (isInitialized) UpdateView();
}

Routine InformationInLiveCountDown::Poll() {
    while (true) {
        auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
        if (option) {
            auto result = std::make_shared<StepResult<std::shared_ptr<EventStatus>>>();
            co_await WaitingSceneUtil::GetEventStatus(option->EventID, option->EventScheduleID, result);
            // The visit may have ended during the call.
            option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
            // A fetch that succeeds after the visit has ended enters neither branch: its result is
            // dropped and no error is logged.
            if (result->Success() && result->content && option) {
                option->SetEventStatus(result->content);
                UpdateView();
                isInitialized = true;
            } else if (!result->Success()) {
                LiveDebug::LogError("InformationInLiveCountDown\n" + result->error);
            }
        }
        // Outside the condition, so that a missing visit or a failed fetch also waits before the
        // next try.
        co_await Seconds(POLLING_INTERVAL);
    }
}

void InformationInLiveCountDown::UpdateView() {
    const auto* option = InGameOptionObject::Instance ? InGameOptionObject::Option() : nullptr;
    // A missing status, or one of another type, gives null here, and the view stays as it was.
    const auto* status = option ? dynamic_cast<const EventStatus*>(option->EventStatus.get()) : nullptr;
    if (!status || !status->Event || !status->Event->StartTime) return;
    const auto start = *status->Event->StartTime;
    const auto now = ServerTime::Now();
    if (now >= start) {
        if (rootObject) rootObject->Destroy();
        isInitialized = false;
        return;
    }
    if (backgroundObject) backgroundObject->SetActive(true);
    if (viewRoot) viewRoot->SetActive(true);
    if (liveTitle) liveTitle->SetText(status->Event->Title);
    // Fractions are cut off: with 59.9 seconds left the label reads "00:00:59", and during the
    // last second "00:00:00".
    if (remainTimeText)
        remainTimeText->SetText(FormatRemainTime(std::chrono::floor<std::chrono::seconds>(start - now)));
}

}  // namespace selvik
