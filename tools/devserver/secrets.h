#pragma once

#include <string>
#include <string_view>

namespace selvik::devserver {

/// 32 random hexadecimal digits.
std::string NewToken();
/// What the database keeps in place of a token.
std::string TokenDigest(std::string_view token);

/// "ROUNDS:SALT:HASH"
std::string HashPassword(std::string_view password, int rounds);
bool IsPasswordOf(const std::string& hash, std::string_view password);

}  // namespace selvik::devserver
