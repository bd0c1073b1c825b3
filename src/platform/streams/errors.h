#pragma once

#include <exception>
#include <stdexcept>

namespace selvik {

class TimeoutError : public std::runtime_error {
public:
    TimeoutError() : std::runtime_error("the operation has timed out") {}
};

class EmptyStreamError : public std::runtime_error {
public:
    EmptyStreamError() : std::runtime_error("the stream completed without a value") {}
};

/// The error as an `E`, or null when it is of another kind. It lives as long as `error` does.
template <class E>
const E* ErrorAs(const std::exception_ptr& error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const E& found) {
        return &found;
    } catch (...) {
    }
    return nullptr;
}

}  // namespace selvik
