#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/tasks/waits.h"

namespace selvik {

namespace detail {

template <class T>
T* Lock(const Ref<T>& reference) {
    return reference.Get();
}

template <class T>
std::shared_ptr<T> Lock(const std::weak_ptr<T>& reference) {
    return reference.lock();
}

}  // namespace detail

namespace CoreShareUtil {

/// Reports a property of `source`, a `Ref` or a `std::weak_ptr`, at once and then in each frame in which it has
/// changed. It ends silently when the source is gone or reading it fails.
template <class Weak, class Selector, class Action, class Comparer = std::equal_to<>>
Routine CheckValueChange(Weak source, Selector propertySelector, Action onChanged, Comparer isEqual = {}) {
    using Property = std::decay_t<std::invoke_result_t<Selector&, decltype(*detail::Lock(source))>>;
    const auto read = [&]() -> std::optional<Property> {
        try {
            const auto target = detail::Lock(source);
            return target ? std::optional<Property>(std::invoke(propertySelector, *target)) : std::nullopt;
        } catch (...) {
            return std::nullopt;
        }
    };

    auto reported = read();
    if (!reported) co_return;
    onChanged(*reported);
    while (auto value = read()) {
        if (!isEqual(*value, *reported)) {
            reported = std::move(value);
            onChanged(*reported);
        }
        co_await NextFrame();
    }
}

}  // namespace CoreShareUtil
}  // namespace selvik
