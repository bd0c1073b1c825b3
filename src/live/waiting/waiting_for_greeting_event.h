#pragma once

#include <memory>

#include "core/visit/in_game_option.h"
#include "live/waiting/waiting_presenters.h"
#include "service/events/event_status.h"

namespace selvik {

/// The send-off's waiting view on the board of an ended live: it waits for the send-off to be scheduled, then for the
/// user's turn to come within 30 places, and then changes to the event scene in the send-off room. It starts when the
/// board first shows it, in a running visit whose options hold the event's status.
class WaitingForGreetingEvent : public Component {
public:
    enum class State { WaitingStartGreeting = 0, WaitingMyOrder = 1, EndPorting = 2 };

    /// Failed polls in a row after which the view gives up and leads home.
    static constexpr int RETRY_COUNT = 3;
    static constexpr float WAIT_SECONDS = 3;

    State CurrentState() const { return state; }

    Ref<WaitingForGreetingEventPresenter> presenter;

private:
    void OnStart() override;
    Routine Run();
    Task<> WaitStartGreeting();
    Task<> WaitMyOrder();
    /// The next status, stored in the visit's options. Nothing once the return-home step has run after the last of
    /// `RETRY_COUNT` failures in a row.
    Task<std::shared_ptr<EventStatus>> NextStatus();
    Task<> GoToSendoff(std::shared_ptr<EventStatus> status);
    Task<> ReturnHome();

    State state = State::WaitingStartGreeting;
    std::shared_ptr<InGameOption> option;
    /// Of the running phase; a success clears it.
    int failures = 0;

    SELVIK_FIELDS(WaitingForGreetingEvent, Component, presenter)
};

}  // namespace selvik
