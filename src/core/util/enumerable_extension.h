#pragma once

#include <functional>

namespace selvik::EnumerableExtension {

/// The position of the first match, or -1.
template <class Source, class Predicate>
int IndexOf(const Source& source, Predicate predicate) {
    int index = 0;
    for (const auto& element : source) {
        if (std::invoke(predicate, element)) return index;
        ++index;
    }
    return -1;
}

}  // namespace selvik::EnumerableExtension
