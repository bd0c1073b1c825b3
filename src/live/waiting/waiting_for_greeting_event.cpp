#include "live/waiting/waiting_for_greeting_event.h"

#include "core/log/live_debug.h"
#include "live/exits/live_exit.h"
#include "live/greeting/greeting_return_home_util.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "live/waiting/waiting_hand_over.h"
#include "live/waiting/waiting_scene_util.h"
#include "platform/tasks/waits.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"

namespace selvik {

void WaitingForGreetingEvent::OnStart() {
    // A board outside an event visit (no options, or no status in them) keeps its own text.
    if (InGameOptionObject::Instance) option = InGameOptionObject::Instance->data;
    if (!option || !dynamic_cast<const EventStatus*>(option->EventStatus.get())) return;
    StartRoutine(Run());
}

Routine WaitingForGreetingEvent::Run() {
    state = State::WaitingStartGreeting;
    const auto& event = *dynamic_cast<const EventStatus&>(*option->EventStatus).Event;
    if (!event.HaveSendoff) {
        presenter->SetEventEndMessage();
        co_return;
    }
    presenter->SetWaitForLottery();
    co_await WaitStartGreeting();
    if (state != State::EndPorting) co_await WaitMyOrder();
}

Task<> WaitingForGreetingEvent::WaitStartGreeting() {
    failures = 0;
    while (true) {
        const auto status = co_await NextStatus();
        if (!status) co_return;
        if (status->IsReadySendoffTime()) {
            if (status->SendoffStatus) {
                presenter->SetGreetingEventStartTime(*status->Event->SendoffStartTime);
                state = State::WaitingMyOrder;
            } else {
                // Scheduled, and the user was not drawn for it.
                presenter->SetDefeat();
                state = State::EndPorting;
            }
            co_return;
        }
        co_await Seconds(WAIT_SECONDS);
    }
}

Task<> WaitingForGreetingEvent::WaitMyOrder() {
    failures = 0;
    while (true) {
        const auto status = co_await NextStatus();
        if (!status) co_return;
        if (!status->SendoffStatus || !status->SendoffRoom) {
            // Not what the service sends once the user was drawn; the next poll may bring the queue.
            LiveDebug::LogError("The send-off's status has no queue");
        } else if (const auto& queue = *status->SendoffStatus; !queue.Message.empty()) {
            presenter->SetOperatorAnnounce(queue.Message);
        } else {
            const int distance = status->SendoffRoom->Number - queue.CurrentNumber;
            if (distance < 0) {
                presenter->SetAlreadyEnd();
                co_return;
            }
            if (distance < EventStatus::NUM_IS_NEAR_SEND_OFF) {
                co_await GoToSendoff(status);
                co_return;
            }
            if (queue.CurrentNumber <= 0) {
                // A reply that has lost the start time leaves the time shown before.
                if (const auto& start = status->Event->SendoffStartTime) presenter->SetGreetingEventStartTime(*start);
            } else {
                presenter->SetWaitingGreetingRemainTime(distance * queue.Interval / 60);
            }
        }
        co_await Seconds(WAIT_SECONDS);
    }
}

Task<std::shared_ptr<EventStatus>> WaitingForGreetingEvent::NextStatus() {
    while (true) {
        auto result = std::make_shared<StepResult<std::shared_ptr<EventStatus>>>();
        co_await WaitingSceneUtil::GetEventStatus(option->EventID, option->EventScheduleID, result);
        if (result->Success() && result->content) {
            failures = 0;
            option->SetEventStatus(result->content);
            co_return result->content;
        }
        LiveDebug::LogError("The send-off's waiting view could not get the event's status: " + result->error);
        if (++failures >= RETRY_COUNT) {
            co_await ReturnHome();
            co_return nullptr;
        }
        co_await Seconds(WAIT_SECONDS);
    }
}

Task<> WaitingForGreetingEvent::GoToSendoff(std::shared_ptr<EventStatus> status) {
    // Without its venue the send-off cannot be entered, so the fan is led home rather than into an empty scene.
    const auto venue = WaitingHandOver::FindSendoffVenue(option->ContentCode);
    if (!venue) {
        co_await ReturnHome();
        co_return;
    }
    // Another way out of the visit may have begun, and the scenes change only once.
    if (!LiveExit::Begin()) co_return;
    if (auto* connector = RealTimeServerConnector::Instance()) connector->DisconnectServer();
    auto& roles = RoleManager::Instance();
    roles.SetCurrentRole<RoleGreetingAudience>();
    if (auto* greeting = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer()))
        greeting->CurrentGreetingMode = GreetingMode::SendOff;
    const auto room = *status->SendoffRoom;
    WaitingHandOver::GoToEventScene(
        WaitingHandOver::CreateParam(*option, std::nullopt, venue, room, std::move(status)));
}

Task<> WaitingForGreetingEvent::ReturnHome() {
    presenter->SetErrorOccurred();
    state = State::EndPorting;
    co_await GreetingReturnHomeUtil::ReturnToHome(WAIT_SECONDS);
}

}  // namespace selvik
