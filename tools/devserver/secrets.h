#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace selvik::devserver {

/// 32 random hexadecimal digits.
std::string NewToken();
/// What the database keeps in place of a token.
std::string TokenDigest(std::string_view token);

/// What lets `playerId` join the room `roomId`: the hexadecimal HMAC-SHA256, under `key`, of both numbers.
std::string RoomTicket(std::string_view key, std::uint64_t roomId, std::uint32_t playerId);
/// Whether `ticket` is that one, in a time that does not tell how much of it was right.
bool IsRoomTicket(std::string_view ticket, std::string_view key, std::uint64_t roomId, std::uint32_t playerId);

/// "ROUNDS:SALT:HASH"
std::string HashPassword(std::string_view password, int rounds);
bool IsPasswordOf(const std::string& hash, std::string_view password);

}  // namespace selvik::devserver
