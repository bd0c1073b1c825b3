/*
 * Turns bytes into pairs of hexadecimal digits and back.
 */
#include "platform/base/hex.h"

#include <charconv>
#include <span>

#include <fmt/format.h>

namespace selvik {

std::string EncodeHex(std::string_view bytes) {
    // Unsigned, so that a byte such as 0xFF is formatted as the number 255 and not as a character
    // or a negative value.
    const std::span numbers(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return fmt::format("{:02x}", fmt::join(numbers, ""));
}

std::optional<std::string> DecodeHex(std::string_view text) {
    if (text.size() % 2 != 0) return {};
    std::string bytes;
    for (; !text.empty(); text.remove_prefix(2)) {
        unsigned char byte = 0;
        // Parsing stops at the first character that is no digit, so "1g" ends one short and is
        // refused.
        if (std::from_chars(text.data(), text.data() + 2, byte, 16).ptr != text.data() + 2) return {};
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

}  // namespace selvik
