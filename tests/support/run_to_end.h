/*
 * Lets plain test code wait for a coroutine, by wrapping the task in a routine that keeps its
 * result or error while frames are stepped.
 */
#pragma once

#include "platform/tasks/routine.h"
#include "support/frames.h"

namespace selvik {

/// Steps frames until the task has ended, and gives its result or throws its error.
template <class T>
T RunToEnd(Task<T> task) {
    struct Outcome : detail::Result<T> {
        Routine Await(Task<T> awaited) {
            try {
                // A void task has no value that could be passed to `return_value`.
                if constexpr (std::is_void_v<T>) {
                    co_await awaited;
                } else {
                    this->return_value(co_await awaited);
                }
            } catch (...) {
                error = std::current_exception();
            }
        }

        std::exception_ptr error;
    } outcome;

    const auto running = Routines::Start(outcome.Await(std::move(task)));
    const auto ended = StepUntil([&] { return running.IsDone(); });
    // Comes before every way out, because the routine writes into the local `outcome`, which must
    // not go away under it.
    running.Stop();
    if (!ended) throw std::runtime_error(ended.message());
    if (outcome.error) std::rethrow_exception(outcome.error);
    return outcome.Take();
}

}  // namespace selvik
