#pragma once

#include <memory>

#include "platform/tasks/task.h"
#include "platform/tasks/waits.h"

namespace selvik {

/// A routine that has been started. Dropping the handle does not stop it; an empty handle reads as done.
///
/// Awaiting it goes on in the frame in which it ends, and throws its error. An error that nobody is waiting for is
/// logged. A routine that was stopped ends without an error.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsDone() const;
    /// Drops the routine where it waits. One that stops itself still runs to its next wait.
    void Stop() const;
    /// Lets the current wait run out, and then drops the routine in place of resuming it.
    void StopAtNextStep() const;

    class Awaiter final : public Wait {
    public:
        explicit Awaiter(std::shared_ptr<RoutineState> awaited) : awaited(std::move(awaited)) {}

        bool IsOver() override;
        bool await_ready() { return IsOver(); }
        template <class Promise>
        void await_suspend(std::coroutine_handle<Promise> waiting) {
            Join(waiting.promise());
        }
        void await_resume() const;

    private:
        void Join(detail::Call& waiting);

        std::shared_ptr<RoutineState> awaited;
    };
    Awaiter operator co_await() const { return Awaiter(state); }

private:
    friend class Routines;

    std::shared_ptr<RoutineState> state;
};

/// The scheduler. Main thread only.
class Routines {
public:
    /// Runs `routine` to its first wait. It belongs to nobody; most code wants `Component::StartRoutine`.
    static RoutineHandle Start(Routine routine);
    /// The same in two steps, for an owner that must hold the handle before the routine first runs.
    static RoutineHandle Prepare(Routine routine);
    static void Begin(const RoutineHandle& prepared);

    // For the frame loop.
    static void ResumeAll();
    static void StopAll();
};

}  // namespace selvik
