#pragma once

#include <ranges>

namespace selvik {

/// A subclass overrides the first form, and keeps the second with `using Mapper::Map`.
template <class TIn, class TOut>
class Mapper {
public:
    virtual ~Mapper() = default;

    virtual TOut Map(const TIn& input) const = 0;

    /// Maps each element as the result is walked, so the mapper must live that long.
    template <std::ranges::viewable_range Inputs>
        requires std::same_as<std::ranges::range_value_t<Inputs>, TIn>
    auto Map(Inputs&& inputs) const {
        return std::views::transform(std::forward<Inputs>(inputs), [this](const TIn& input) { return Map(input); });
    }
};

}  // namespace selvik
