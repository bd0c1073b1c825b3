/*
 * Reads a hex colour into floats by way of one 32-bit number that holds red in its top byte.
 */
#include "platform/math/color.h"

#include <charconv>
#include <cstdint>

namespace selvik {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return {};
    std::uint32_t bits = 0;
    const char* end = text.data() + text.size();
    if (std::from_chars(text.data() + 1, end, bits, 16).ptr != end) return {};
    // Six digits mean opaque: 0x336699 becomes 0x336699FF.
    if (text.size() == 7) bits = bits << 8 | 0xFF;
    const auto channel = [&](int shift) { return static_cast<float>(bits >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

}  // namespace selvik
