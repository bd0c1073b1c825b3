#pragma once

#include <functional>
#include <map>
#include <memory>

#include "live/greeting/greeting_room_param.h"

namespace selvik {

/// Where the user is in a greeting.
enum class MobileGreetingState { Initialization = 0, WaitingOperator, WaitingMyOrder, MyOrder, Ending, Kicked };

/// All that a state may ask of the machine that holds it.
class IGreetingStateManager {
public:
    virtual ~IGreetingStateManager() = default;
    virtual void ChangeState(MobileGreetingState state) = 0;
};

/// One state of a greeting. A state is made once and entered again as often as the machine comes back to it.
class GreetingStateMachineBase {
public:
    explicit GreetingStateMachineBase(IGreetingStateManager& manager) : stateManager(manager) {}
    virtual ~GreetingStateMachineBase() = default;

    virtual void OnEnter() {}
    virtual void OnLeave() {}
    /// With every reading of the room while the state is current.
    virtual void UpdateRoomStatus(GreetingRoomParam /*param*/) {}
    virtual MobileGreetingState GetState() const = 0;

protected:
    IGreetingStateManager& stateManager;
};

/// The greeting's state machine: the registered states by their `GetState`, the current one, and a call after every
/// change. A change inside a state's handler takes effect at once, so one room reading may pass several states.
class GreetingStateManager final : public IGreetingStateManager {
public:
    /// Under its own `GetState`, in place of one registered before.
    void RegisterState(std::unique_ptr<GreetingStateMachineBase> state);
    /// Leaves the current state, enters `next` (again, when it is current already) and then calls the callback.
    void ChangeState(MobileGreetingState next) override;
    void SetChangeStateCallback(std::function<void(MobileGreetingState)> callback) {
        changeStateCallback = std::move(callback);
    }
    /// Initialization before the first change.
    MobileGreetingState CurrentState() const;
    /// To the current state, if there is one.
    void UpdateRoomStatus(const GreetingRoomParam& param);

private:
    std::map<MobileGreetingState, std::unique_ptr<GreetingStateMachineBase>> stateTable;
    GreetingStateMachineBase* currentState = nullptr;
    std::function<void(MobileGreetingState)> changeStateCallback;
};

}  // namespace selvik
