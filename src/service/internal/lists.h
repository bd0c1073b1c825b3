#pragma once

#include "api/model/model.h"

namespace selvik {

/// An absent list has none.
inline std::vector<int> PresentNumbers(const api::List<api::Int32>& list) {
    std::vector<int> numbers;
    if (!list) return numbers;
    for (const auto& number : *list)
        if (number) numbers.push_back(*number);
    return numbers;
}

}  // namespace selvik
