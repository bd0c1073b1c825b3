#pragma once

#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "platform/text/pieces.h"

namespace selvik {

/// A decimal number with an optional sign and white space around it, whatever the language. Nothing for any other
/// text, and for a number that `T` cannot hold.
template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = Trim(text);
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return {};
    return value;
}

}  // namespace selvik
