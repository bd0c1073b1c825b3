#pragma once

#include <string>
#include <string_view>

namespace selvik::StringExtensions {

/// "avatar_costume" gives "AvatarCostume".
std::string SnakeToUpperCamel(std::string_view text);
std::string FirstToUpper(std::string_view text);
/// True for any surrogate pair or combining sequence, so also for some letters that are no emoji.
bool IncludedEmoji(std::string_view text);

}  // namespace selvik::StringExtensions
