/*
 * Owns the states in a table and passes control and room readings to the current one, which is a
 * plain pointer into that table. States have to be registered before a change to them.
 */
#include "live/greeting/greeting_state_manager.h"

#include <stdexcept>

namespace selvik {

void GreetingStateManager::RegisterState(std::unique_ptr<GreetingStateMachineBase> state) {
    // Read first, because the move below empties the pointer.
    const auto key = state->GetState();
    stateTable[key] = std::move(state);
}

void GreetingStateManager::ChangeState(MobileGreetingState next) {
    // Looked up before anything is left, so an unregistered state throws with the current one
    // still in place.
    const auto found = stateTable.find(next);
    if (found == stateTable.end())
        throw std::logic_error("No greeting state " + std::to_string(static_cast<int>(next)) + " is registered");
    if (currentState) currentState->OnLeave();
    // Set before OnEnter, so a change made inside OnEnter leaves the state just entered.
    currentState = found->second.get();
    currentState->OnEnter();
    if (changeStateCallback) changeStateCallback(next);
}

MobileGreetingState GreetingStateManager::CurrentState() const {
    return currentState ? currentState->GetState() : MobileGreetingState::Initialization;
}

void GreetingStateManager::UpdateRoomStatus(const GreetingRoomParam& param) {
    if (currentState) currentState->UpdateRoomStatus(param);
}

}  // namespace selvik
