#pragma once

#include <memory>
#include <stdexcept>

#include "platform/scene/component.h"

namespace selvik {

class StepTaskCancelledException : public std::runtime_error {
public:
    StepTaskCancelledException() : std::runtime_error("The task was cancelled") {}
};

/// A running routine that keeps its result or its error for whoever asks. Copies share it, and dropping them does not
/// stop it. `co_await task` waits for it and gives its `Value`.
template <class T>
class StepTask {
public:
    StepTask(Component& owner, Task<T> routine) : wait(owner.StartRoutine(Drive(state, std::move(routine)))) {}

    /// Throws what ended the task. It is `T`'s default while the task runs, and when its owner went first.
    T Value() const {
        if (state->error) std::rethrow_exception(state->error);
        if (state->isCancelled && !state->hasEnded && wait.IsDone()) throw StepTaskCancelledException();
        return state->returnVal;
    }

    /// Takes effect when the task's current wait is over.
    void Cancel() const {
        if (wait.IsDone()) return;
        state->isCancelled = true;
        wait.StopAtNextStep();
    }

    /// Awaiting it never throws.
    const RoutineHandle& Wait() const { return wait; }

    Task<T> operator co_await() const { return WaitForValue(*this); }

private:
    struct State {
        bool isCancelled = false;
        bool hasEnded = false;
        T returnVal{};
        std::exception_ptr error;
    };

    static Routine Drive(std::shared_ptr<State> state, Task<T> routine) {
        try {
            state->returnVal = co_await routine;
        } catch (...) {
            state->error = std::current_exception();
        }
        state->hasEnded = true;
    }

    static Task<T> WaitForValue(StepTask task) {
        co_await task.wait;
        co_return task.Value();
    }

    std::shared_ptr<State> state = std::make_shared<State>();
    RoutineHandle wait;
};

/// Runs `routine` to its first wait. It goes on only while `owner` exists and is active.
template <class T>
StepTask<T> RunStepTask(Component& owner, Task<T> routine) {
    return {owner, std::move(routine)};
}

}  // namespace selvik
