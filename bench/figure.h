#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace selvik::bench {

struct Target {
    double limit;
    bool isUpperLimit;
};

constexpr Target AtMost(double limit) { return {limit, true}; }
constexpr Target AtLeast(double limit) { return {limit, false}; }

/// One line of `./dev bench`. Define it at namespace scope; `measure` runs in a process of its own.
struct Figure {
    Figure(std::string_view name, Target target, double (*measure)());

    std::string_view name;
    Target target;
    double (*measure)();
};

/// Seconds that one call of `work` takes.
double Time(const std::function<void()>& work);

/// The median ratio of two measurements. They take turns, so that a busy machine slows both alike.
double Ratio(int rounds, const std::function<double()>& subject, const std::function<double()>& baseline);

/// How often `work` calls operator new, on any thread.
std::int64_t Allocations(const std::function<void()>& work);

}  // namespace selvik::bench
