#pragma once

#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

#include "platform/base/ref.h"

namespace selvik {

class Wait;
struct RoutineState;

namespace detail {

/// One coroutine in a routine's chain of calls.
struct Call {
    Call() = default;
    template <class First, class... Rest>
    explicit Call(First& first, Rest&...) {
        if constexpr (std::derived_from<First, Tracked>) object = first.Life();
    }

    struct ReturnToCaller : std::suspend_always {
        template <class Promise>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> ended) noexcept {
            return ended.promise().Leave();
        }
    };

    std::suspend_always initial_suspend() noexcept { return {}; }
    ReturnToCaller final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }

    // Both give the coroutine to run next.
    std::coroutine_handle<> Enter(Call& from) noexcept;
    std::coroutine_handle<> Leave() noexcept;
    void SuspendOn(Wait& wait) noexcept;
    bool HasLostItsObject() const { return object.IsSet() && !object.IsAlive(); }

    std::coroutine_handle<> coroutine;
    RoutineState* routine = nullptr;
    Call* caller = nullptr;
    Lifetime object;
    std::exception_ptr error;
};

template <class T>
struct Result {
    void return_value(T result) { value.emplace(std::move(result)); }
    T Take() { return std::move(*value); }

    std::optional<T> value;
};

template <>
struct Result<void> {
    void return_void() {}
    void Take() {}
};

}  // namespace detail

/// A coroutine on the frame loop. Nothing runs until it is awaited by another one or started as a routine
/// (`Component::StartRoutine`). Awaiting it costs no frame of its own, and gives its result or throws its error.
///
/// A coroutine that is a method of a `Tracked` class never resumes on a destroyed object, whoever runs it: it is
/// dropped where it waits, and its caller gets a `MissingObjectError`.
template <class T = void>
class [[nodiscard]] Task {
public:
    struct promise_type : detail::Call, detail::Result<T> {
        using detail::Call::Call;

        Task get_return_object() {
            coroutine = std::coroutine_handle<promise_type>::from_promise(*this);
            return Task(this);
        }
    };

    Task() = default;
    Task(Task&& other) noexcept : promise(std::exchange(other.promise, nullptr)) {}
    Task& operator=(Task other) noexcept {
        std::swap(promise, other.promise);
        return *this;
    }
    ~Task() {
        if (promise) promise->coroutine.destroy();
    }

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<Promise> caller) noexcept {
        return promise->Enter(caller.promise());
    }
    T await_resume() {
        const Task ended = std::move(*this);
        if (ended.promise->error) std::rethrow_exception(ended.promise->error);
        return ended.promise->Take();
    }

private:
    friend struct RoutineState;
    explicit Task(promise_type* promise) : promise(promise) {}

    promise_type* promise = nullptr;
};

using Routine = Task<>;

/// The base of whatever else a coroutine can await. `IsOver` is asked once a frame, from the next frame on.
class Wait {
public:
    virtual bool IsOver() = 0;

    bool await_ready() const noexcept { return false; }
    template <class Promise>
    void await_suspend(std::coroutine_handle<Promise> waiting) noexcept {
        waiting.promise().SuspendOn(*this);
    }
    void await_resume() const noexcept {}

protected:
    ~Wait() = default;
};

}  // namespace selvik
