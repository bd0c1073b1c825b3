#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selvik {

/// Two lower-case digits for each byte.
std::string EncodeHex(std::string_view bytes);
/// Takes either case. Nothing for an odd length or any other character.
std::optional<std::string> DecodeHex(std::string_view text);

}  // namespace selvik
