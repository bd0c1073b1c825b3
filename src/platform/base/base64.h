#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace selvik {

/// RFC 4648: the standard alphabet, padded.
std::string EncodeBase64(std::string_view bytes);
/// Nothing for a text that `EncodeBase64` would not have written.
std::optional<std::string> DecodeBase64(std::string_view text);

}  // namespace selvik
