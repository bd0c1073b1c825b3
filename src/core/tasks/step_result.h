#pragma once

#include <string>

namespace selvik {

struct NoContent {};

/// How an operation ended: with an error text, or else with its content.
template <class T = NoContent>
struct StepResult {
    bool Success() const { return error.empty(); }

    std::string error;
    T content{};
};

}  // namespace selvik
