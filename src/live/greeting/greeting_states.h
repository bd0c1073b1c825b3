#pragma once

#include <optional>

#include "live/greeting/greeting_audience_data_container.h"
#include "live/greeting/greeting_state_manager.h"
#include "live/greeting/greeting_turn_voice.h"
#include "live/greeting/remaining_time_ui.h"
#include "platform/base/subscription.h"
#include "platform/tasks/routine.h"
#include "service/events/event_status.h"

// The six states of a greeting. The states that wait run their routines on `owner`, the greeting's controller, and
// stop them when they are left.

namespace selvik {

/// Finds the user's place in the queue and fetches the queue; room readings wait until it has come.
class GreetingInitialization final : public GreetingStateMachineBase {
public:
    GreetingInitialization(IGreetingStateManager& manager, GreetingAudienceDataContainer& data, Component& owner)
        : GreetingStateMachineBase(manager), dataContainer(data), owner(owner) {}

    void OnEnter() override;
    void OnLeave() override;
    MobileGreetingState GetState() const override { return MobileGreetingState::Initialization; }

private:
    Routine LoadAudiences();

    GreetingAudienceDataContainer& dataContainer;
    Component& owner;
    RoutineHandle loading;
};

/// Before the queue reaches the waiting place: polls the event's status for the board until the operator starts.
class GreetingWaitingOperator final : public GreetingStateMachineBase {
public:
    GreetingWaitingOperator(IGreetingStateManager& manager, GreetingAudienceDataContainer& data, Component& owner)
        : GreetingStateMachineBase(manager), dataContainer(data), owner(owner) {}

    void OnEnter() override;
    void OnLeave() override;
    void UpdateRoomStatus(GreetingRoomParam param) override;
    MobileGreetingState GetState() const override { return MobileGreetingState::WaitingOperator; }

private:
    void OnPolled(const EventStatus& status);
    void OnPollingFailed();
    /// The room says the greeting is over for the user: it has ended, or the pause after the user's turn runs.
    bool IsAlreadyFinished(const GreetingRoomParam& param) const;
    /// The last room reading said so: the wait that a poll works out would contradict the board.
    bool IsFinishedByRoom() const;

    GreetingAudienceDataContainer& dataContainer;
    Component& owner;
    RoutineHandle polling;
    std::optional<GreetingRoomParam> lastParam;
};

/// In the waiting place while the others talk: the wait on the board, the stand-in fan on stage, the notice.
class GreetingWaitingMyOrder final : public GreetingStateMachineBase {
public:
    GreetingWaitingMyOrder(IGreetingStateManager& manager, GreetingAudienceDataContainer& data)
        : GreetingStateMachineBase(manager), dataContainer(data) {}

    void OnEnter() override;
    void UpdateRoomStatus(GreetingRoomParam param) override;
    MobileGreetingState GetState() const override { return MobileGreetingState::WaitingMyOrder; }

private:
    void ShowWait(const GreetingRoomParam& param);
    void OtherTurn(const GreetingRoomParam& param);

    GreetingAudienceDataContainer& dataContainer;
    bool prevIsEnableOperatorAnnounce = false;
    int currentSerialNumber = -1;
};

/// The user's own talk: before the performer, the countdown running, the microphone open once the voice is ready.
class GreetingMyOrder final : public GreetingStateMachineBase {
public:
    GreetingMyOrder(IGreetingStateManager& manager, GreetingAudienceDataContainer& data, Component& owner,
                    GreetingTransmitStep& transmit)
        : GreetingStateMachineBase(manager), dataContainer(data), owner(owner), transmit(transmit) {}

    void OnEnter() override;
    void OnLeave() override;
    void UpdateRoomStatus(GreetingRoomParam param) override;
    MobileGreetingState GetState() const override { return MobileGreetingState::MyOrder; }

private:
    /// The talk's time as the gauge shows it, kept on while a view-mode switch rebuilds the controls without one.
    struct TalkClock {
        float have = 0;
        float remaining = 0;
        bool paused = false;
    };

    void HideUi();
    void StartGauge();
    /// From the talk's clock, on the gauge of the current controls.
    void RunGauge();
    /// Controls that a view-mode switch has built during the turn get the turn's look and its gauge.
    void TakeOverControls();
    Routine KeepTalkClock();
    Routine WatchVoiceChat();

    GreetingAudienceDataContainer& dataContainer;
    Component& owner;
    GreetingTransmitStep& transmit;
    Ref<RemainingTimeUI> remainingTimeUI;
    TalkClock talk;
    RoutineHandle watch;
    RoutineHandle clock;
    Subscription rebuilt;
    bool prevIsEnableOperatorAnnounce = false;
};

/// After the user's talk: the performers fall silent and the visit ends by the mode's sequence.
class GreetingEnding final : public GreetingStateMachineBase {
public:
    GreetingEnding(IGreetingStateManager& manager, GreetingMode mode, GreetingParam param,
                   GreetingTransmitStep& transmit)
        : GreetingStateMachineBase(manager), mode(mode), greetingParam(param), transmit(transmit) {}

    void OnEnter() override;
    MobileGreetingState GetState() const override { return MobileGreetingState::Ending; }

private:
    GreetingMode mode;
    GreetingParam greetingParam;
    GreetingTransmitStep& transmit;
};

/// The operator sent the user out: to black, and out of the visit.
class GreetingKicked final : public GreetingStateMachineBase {
public:
    static constexpr float FADE_SECONDS = 2;

    GreetingKicked(IGreetingStateManager& manager, GreetingTransmitStep& transmit)
        : GreetingStateMachineBase(manager), transmit(transmit) {}

    void OnEnter() override;
    MobileGreetingState GetState() const override { return MobileGreetingState::Kicked; }

private:
    GreetingTransmitStep& transmit;
};

}  // namespace selvik
