#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/tasks/task.h"

namespace selvik {

/// Ends a worker's wait when the app shuts down.
class CancelledError : public std::runtime_error {
public:
    CancelledError() : std::runtime_error("the wait was cancelled because the app is shutting down") {}
};

/// The pool of worker threads. Safe on any thread. An error that escapes a job is logged.
namespace Workers {

/// For a job that may block. It never queues behind another: the pool grows when all are taken, and shrinks again.
void Run(std::function<void()> job);
/// For a job that only computes. A few run at a time, and start in the order of asking.
void Compute(std::function<void()> job);

/// Something that happens once, and that a worker can wait for.
class Signal {
public:
    void Set();
    bool IsSet() const { return isSet; }
    /// Throws `CancelledError` at shutdown.
    void Wait() const;

private:
    std::atomic<bool> isSet = false;
};

/// For the frame loop: drops the jobs that have not begun, cancels every wait and joins the threads.
void Shutdown();

}  // namespace Workers

/// Runs a function on a worker, starting at once; awaiting it gives its result or throws its error:
///
///     auto image = co_await OnWorker([bytes = std::move(bytes)] { return Decode(bytes); });
///
/// The function runs on when its routine is stopped, so it must own what it uses.
template <class Function>
class [[nodiscard]] OnWorker final : public Wait {
    using Value = std::invoke_result_t<Function&>;

public:
    explicit OnWorker(Function function) : job(std::make_shared<Job>(std::move(function))) {
        Workers::Compute([job = job] { job->Run(); });
    }

    bool IsOver() override { return job->isDone; }
    Value await_resume() {
        if (job->error) std::rethrow_exception(std::exchange(job->error, nullptr));
        return job->result.Take();
    }

private:
    struct Job {
        explicit Job(Function&& function) : function(std::move(function)) {}

        void Run() {
            try {
                if constexpr (std::is_void_v<Value>) {
                    function();
                } else {
                    result.return_value(function());
                }
            } catch (...) {
                error = std::current_exception();
            }
            isDone = true;
        }

        Function function;
        detail::Result<Value> result;
        std::exception_ptr error;
        std::atomic<bool> isDone = false;
    };

    std::shared_ptr<Job> job;
};

}  // namespace selvik
