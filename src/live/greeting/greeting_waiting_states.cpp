/*
 * Brings the user from entering the greeting to the start of their own talk. The user is placed
 * and the queue loaded first; then polls of the service fill the board until a room reading
 * carries a serial number of 0 or more, and from the waiting place a started turn with the user's
 * own number leads on to the talk. The data container holds that number for all three states, and
 * room readings are judged against it. Loading and polling run on the owner, so each is stopped
 * when its state is left.
 */
#include <ctime>

#include "core/time/server_time.h"
#include "core/visit/in_game_option.h"
#include "live/greeting/greeting_audience_api_controller.h"
#include "live/greeting/greeting_audience_position_controller.h"
#include "live/greeting/greeting_bgm_controller.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/greeting_return_home_util.h"
#include "live/greeting/greeting_states.h"
#include "service/shell/shell_interfaces.h"

namespace selvik {
namespace {

/// The status that the visit was entered with.
const EventStatus* VisitStatus() {
    // Null without an option, with an empty status, and with a status of another type, so callers
    // must check.
    const auto* option = InGameOptionObject::Option();
    return option ? dynamic_cast<const EventStatus*>(option->EventStatus.get()) : nullptr;
}

GreetingInfoBoard* Board() { return GreetingInfoBoard::Instance.Get(); }

}  // namespace

void GreetingInitialization::OnEnter() {
    if (const auto* status = VisitStatus()) {
        // A send-off numbers the user by its own room, any other mode by the live room. Without
        // that room the container keeps the number it had.
        const auto& room = dataContainer.greetingMode == GreetingMode::SendOff ? status->SendoffRoom : status->LiveRoom;
        if (room) dataContainer.SetMySerialNumber(room->Number);
    }
    if (auto* board = Board()) {
        board->SetMode(dataContainer.greetingMode);
        board->SetPleaseWait();
    }
    GreetingAudiencePositionController::MoveToDefaultPosition(dataContainer.greetingParam());
    GreetingBGMController::PlayBGM();
    // Started after the board is set: a request that failed at once would otherwise have its error
    // overwritten by the waiting text.
    loading = owner.StartRoutine(LoadAudiences());
}

void GreetingInitialization::OnLeave() {
    // A kick while the list is on its way must not be undone by the list's arrival.
    loading.Stop();
}

Routine GreetingInitialization::LoadAudiences() {
    const auto* option = InGameOptionObject::Option();
    auto result = std::make_shared<StepResult<std::vector<GreetingAudienceData>>>();
    co_await GreetingAudienceAPIController::GetAudienceList(option ? option->EventID : 0,
                                                            option ? option->EventScheduleID : std::nullopt, result);
    if (!result->Success()) {
        if (auto* board = Board()) board->SetErrorOccurred();
        // A routine of its own on the owner, so stopping `loading` does not cut off the way home.
        owner.StartRoutine(GreetingReturnHomeUtil::ReturnToHome(GreetingAudienceAPIController::WAIT_SECONDS));
        co_return;
    }
    // The queue must be stored before the state changes: OnLeave stops this very routine, so work
    // placed after the change could be lost.
    dataContainer.ReplaceAll(std::move(result->content));
    stateManager.ChangeState(MobileGreetingState::WaitingOperator);
}

void GreetingWaitingOperator::OnEnter() {
    // The callbacks hold a bare `this` and write to the shared board. Polling must therefore end
    // in OnLeave, or a late answer would overwrite what the next state shows.
    polling = owner.StartRoutine(GreetingAudienceAPIController::UpdateEventStatus(
        [this](std::shared_ptr<EventStatus> status) { OnPolled(*status); }, [this] { OnPollingFailed(); }));
}

void GreetingWaitingOperator::OnLeave() { polling.Stop(); }

bool GreetingWaitingOperator::IsAlreadyFinished(const GreetingRoomParam& param) const {
    // For user 5, an interval at 4 still leaves the talk ahead, while one at 5 or 7 puts it
    // behind. A started turn at 5 does not count as finished, so a user who arrives during their
    // own turn can still go on to it.
    const bool myTurnsInterval =
        param.RoomState == GreetingState::Interval && param.SerialNumber >= dataContainer.MySerialNumber();
    return param.RoomState == GreetingState::End || myTurnsInterval;
}

bool GreetingWaitingOperator::IsFinishedByRoom() const {
    // The room's word that the greeting is over stands against the service's queue, which may lag behind it.
    return lastParam && IsAlreadyFinished(*lastParam);
}

// Shows at most one text for each poll, the first that applies: the operator's message, the
// scheduled time, then the wait, which is held back once the room has said that the greeting is
// over.
void GreetingWaitingOperator::OnPolled(const EventStatus& status) {
    auto* board = Board();
    if (!board) return;
    if (status.SendoffRoom && status.SendoffStatus) {
        const auto& queue = *status.SendoffStatus;
        if (!queue.Message.empty()) return board->SetOperatorMessage(queue.Message);
        // With an interval of 60 and the user at 5, a current number of 2 gives 180 seconds. At 0
        // it gives 300, counted from the planned start: 18:00 becomes 18:05.
        const int remainSeconds = queue.Interval * (status.SendoffRoom->Number - queue.CurrentNumber);
        if (queue.CurrentNumber == 0 && status.Event && status.Event->SendoffStartTime) {
            const DateTime scheduled = *status.Event->SendoffStartTime + std::chrono::seconds(remainSeconds);
            // A queue that has not moved past its time has no schedule worth showing, only the wait.
            if (scheduled > ServerTime::Now()) return board->SetScheduledTime(scheduled);
        }
        if (IsFinishedByRoom()) return;
        return board->SetRemainData(remainSeconds);
    }
    if (status.TalkStatus && !status.TalkStatus->Message.empty())
        return board->SetOperatorMessage(status.TalkStatus->Message);
    if (IsFinishedByRoom()) return;
    // Title and start time come from the status at entry, the display number from this poll; what
    // is absent becomes empty text or 0.
    const auto* visit = VisitStatus();
    const auto* event = visit && visit->Event ? visit->Event.get() : nullptr;
    board->SetPleaseWaitForTalk(
        event ? event->Title : "",
        event && event->StartTime ? DateTimeExtension::LocalHourAndMinute(*event->StartTime) : "",
        status.LiveRoom ? status.LiveRoom->DisplayNumber : 0);
}

void GreetingWaitingOperator::OnPollingFailed() {
    // Stopped first, so that no further poll replaces the error on the board while the user is
    // taken home.
    polling.Stop();
    if (auto* board = Board()) board->SetErrorOccurred();
    owner.StartRoutine(GreetingReturnHomeUtil::ReturnToHome(GreetingAudienceAPIController::WAIT_SECONDS));
}

void GreetingWaitingOperator::UpdateRoomStatus(GreetingRoomParam param) {
    // Kept before either exit, because the next poll asks IsFinishedByRoom about it. A later
    // reading that is not finished lets the wait be shown again.
    lastParam = param;
    if (IsAlreadyFinished(param)) {
        if (auto* board = Board()) board->SetAlreadyFinished();
        return;
    }
    if (param.SerialNumber >= 0) stateManager.ChangeState(MobileGreetingState::WaitingMyOrder);
}

void GreetingWaitingMyOrder::OnEnter() {
    GreetingAudiencePositionController::MoveToWaitingPosition(dataContainer.greetingParam());
}

void GreetingWaitingMyOrder::UpdateRoomStatus(GreetingRoomParam param) {
    const bool announces = param.IsEnabledOperatorAnnounce();
    // Only a change of the flag acts here, so repeated readings do not write the same announcement
    // again.
    if (announces != prevIsEnableOperatorAnnounce) {
        if (announces) {
            if (auto* board = Board()) board->SetOperatorMessage(param.OperatorAnnounce);
        } else {
            ShowWait(param);
        }
        prevIsEnableOperatorAnnounce = announces;
    }
    // The announcement holds the queue back on this screen until the operator clears it.
    if (announces) return;
    switch (param.RoomState) {
        case GreetingState::Interval:
            ShowWait(param);
            break;
        case GreetingState::Started:
            // Readings may repeat during a turn, and each turn is acted on once. The number is not
            // stored while an announcement holds, so a turn that began under one is taken up by
            // the first reading after it clears.
            if (param.SerialNumber == currentSerialNumber) break;
            if (param.SerialNumber == dataContainer.MySerialNumber()) {
                stateManager.ChangeState(MobileGreetingState::MyOrder);
            } else {
                OtherTurn(param);
            }
            currentSerialNumber = param.SerialNumber;
            break;
        case GreetingState::Waiting:
        case GreetingState::End:
            break;
    }
}

void GreetingWaitingMyOrder::ShowWait(const GreetingRoomParam& param) {
    auto* board = Board();
    if (!board) return;
    const int mine = dataContainer.MySerialNumber();
    board->SetRemainData(dataContainer.MyData().userName, static_cast<float>(param.GetRemainSeconds(mine)),
                         param.GetRemainHeadCounts(mine));
}

void GreetingWaitingMyOrder::OtherTurn(const GreetingRoomParam& param) {
    const auto dummy = GreetingDummyAudienceController::Instance;
    if (dummy) dummy->Show();
    const int mine = dataContainer.MySerialNumber();
    // Below 0 the queue has gone past the user, so the visit ends here with no notification
    // reserved and no wait shown. A count of 0 still goes on.
    if (param.GetRemainHeadCounts(mine) < 0) {
        if (auto* board = Board()) board->SetAlreadyFinished();
        GreetingReturnHomeUtil::AlreadyFinished();
        return;
    }
    // Reserved anew at each other person's turn, with the wait worked out from that reading.
    if (const auto notifications = LiveLocalNotificationManager::Instance())
        notifications->ReserveNotificationForWaitPersonalTalk(param.GetRemainSeconds(mine));
    ShowWait(param);
    if (dummy) dummy->FadeInOut();
}

}  // namespace selvik
