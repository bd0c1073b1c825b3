#pragma once

#include <cstdint>
#include <string_view>

/// The layers that code asks for by name, so that each number is written down once. Templates give the number.
namespace selvik::Layers {

constexpr int DEFAULT = 0;
/// Interfaces that stand in the world. The gaze ray looks at nothing else.
constexpr int UI = 5;

/// -1 for a name that is not one of them.
constexpr int NameToLayer(std::string_view name) {
    if (name == "Default") return DEFAULT;
    if (name == "UI") return UI;
    return -1;
}

/// The bit of one layer; none for -1.
constexpr std::int32_t MaskOf(int layer) {
    return layer < 0 || layer > 31 ? 0 : static_cast<std::int32_t>(1u << layer);
}

}  // namespace selvik::Layers
