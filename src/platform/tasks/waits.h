#pragma once

#include "platform/base/clock.h"
#include "platform/tasks/task.h"

namespace selvik {

class [[nodiscard]] Frames final : public Wait {
public:
    explicit Frames(int count) : left(count) {}
    bool await_ready() const noexcept { return left <= 0; }
    bool IsOver() override { return --left <= 0; }

private:
    int left;
};

inline Frames NextFrame() { return Frames(1); }

/// Waits at least one frame. Frame time falls behind in a stall; real time does not.
template <double (*Now)()>
class [[nodiscard]] Delay final : public Wait {
public:
    explicit Delay(double seconds) : end(Now() + seconds - ROUNDING) {}
    bool IsOver() override { return Now() >= end; }

private:
    static constexpr double ROUNDING = 1e-6;
    double end;
};

using Seconds = Delay<Clock::Time>;

/// Goes on at once when the condition already holds. An error of the condition is thrown in the waiting coroutine.
template <class Condition>
class [[nodiscard]] Until final : public Wait {
public:
    explicit Until(Condition condition) : condition(std::move(condition)) {}

    bool IsOver() override {
        try {
            return static_cast<bool>(condition());
        } catch (...) {
            error = std::current_exception();
            return true;
        }
    }
    bool await_ready() { return IsOver(); }
    void await_resume() const {
        if (error) std::rethrow_exception(error);
    }

private:
    Condition condition;
    std::exception_ptr error;
};

}  // namespace selvik
