/*
 * Walks parsed JSON of any shape: a missing key, a wrong kind or an index past the end gives an
 * empty view, and reading that gives a fallback.
 */
#include "platform/models/internal/json_view.h"

#include <nlohmann/json.hpp>

namespace selvik::gltf {

JsonView JsonView::operator[](std::string_view key) const {
    if (!value) return {};
    const auto found = value->find(key);
    return found == value->end() ? JsonView() : JsonView(*found);
}

JsonView JsonView::At(std::size_t index) const {
    return value && value->is_array() && index < value->size() ? JsonView((*value)[index]) : JsonView();
}

std::vector<JsonView> JsonView::Items() const {
    if (!value || !value->is_array()) return {};
    return {value->begin(), value->end()};
}

std::string JsonView::Text() const { return value && value->is_string() ? value->get<std::string>() : ""; }

float JsonView::Number(float fallback) const {
    constexpr double LIMIT = 1e9;
    return value && value->is_number() ? static_cast<float>(std::clamp(value->get<double>(), -LIMIT, LIMIT)) : fallback;
}

// `Number` stays within 1e9 either way, which fits an `int`, so the cast is defined. 2.7 gives 2,
// and -5 gives -1.
int JsonView::Index() const { return std::max(static_cast<int>(Number(-1)), -1); }

}  // namespace selvik::gltf
