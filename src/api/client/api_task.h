#pragma once

#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/done_flag.h"

namespace selvik::api {

using TextMap = std::map<std::string, std::string, std::less<>>;

/// The reply of a successful call.
template <class T>
struct ApiResponse {
    int StatusCode = 0;
    /// A name that the reply repeats has its last value.
    TextMap Headers;
    /// Absent for an empty body.
    std::optional<T> Data;
};

/// What a task shares with the transport thread.
struct CallState {
    void Complete(std::exception_ptr failure = nullptr) {
        error = std::move(failure);
        isDone.Set();
    }

    DoneFlag isDone;
    std::exception_ptr error;
};

/// The future of a call. Poll it once a frame. Dropping it never blocks, and lets the call run to its end.
template <class T>
class ApiTask {
public:
    /// `result` lives as long as `state`.
    ApiTask(std::shared_ptr<const CallState> state, const T& result) : state(std::move(state)), result(&result) {}

    bool IsCompleted() const { return state->isDone; }
    /// Null while it runs, and after success.
    std::exception_ptr Error() const { return IsCompleted() ? state->error : nullptr; }

    /// Waits, then returns the result or throws the error.
    T Get() const {
        state->isDone.Wait();
        if (state->error) std::rethrow_exception(state->error);
        return *result;
    }

    /// The same call, with one member of its result as the result.
    template <class Part, class Whole>
    ApiTask<Part> Select(Part Whole::* member) const {
        return {state, result->*member};
    }

private:
    std::shared_ptr<const CallState> state;
    const T* result;
};

}  // namespace selvik::api
