/*
 * Makes random tokens, signed room tickets and password hashes, all written as lowercase
 * hexadecimal text. A password hash carries its own round count and salt, so a check derives it
 * again from those and compares the whole text.
 */
#include "devserver/secrets.h"

#include <array>

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

namespace selvik::devserver {
namespace {

// Becomes 32 digits, and IsPasswordOf cuts the salt out by that length, so a change here stops
// stored hashes from matching.
constexpr std::size_t TOKEN_BYTES = 16;

std::string Hex(std::span<const unsigned char> bytes) { return fmt::format("{:02x}", fmt::join(bytes, "")); }
const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The salt goes in as its hexadecimal text, not decoded to bytes.
std::string Derive(std::string_view password, std::string_view salt, int rounds) {
    std::array<unsigned char, 32> key;
    if (!PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), Bytes(salt),
                           static_cast<int>(salt.size()), rounds, EVP_sha512(), key.size(), key.data()))
        throw std::runtime_error("cannot hash a password");
    return fmt::format("{}:{}:{}", rounds, salt, Hex(key));
}

}  // namespace

std::string NewToken() {
    std::array<unsigned char, TOKEN_BYTES> bytes;
    if (RAND_bytes(bytes.data(), bytes.size()) != 1) throw std::runtime_error("no random bytes");
    return Hex(bytes);
}

std::string RoomTicket(std::string_view key, std::uint64_t roomId, std::uint32_t playerId) {
    // The words keep the numbers apart: room 1 with player 23 and room 12 with player 3 sign
    // different texts.
    const std::string message = fmt::format("room {} player {}", roomId, playerId);
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned int length = 0;
    if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), Bytes(message), message.size(), digest.data(),
              &length))
        throw std::runtime_error("cannot sign a room ticket");
    return Hex(std::span(digest.data(), length));
}

bool IsRoomTicket(std::string_view ticket, std::string_view key, std::uint64_t roomId, std::uint32_t playerId) {
    const auto expected = RoomTicket(key, roomId, playerId);
    // CRYPTO_memcmp reads equally many bytes from both sides, so the sizes must be compared first.
    return ticket.size() == expected.size() && CRYPTO_memcmp(ticket.data(), expected.data(), expected.size()) == 0;
}

// Has no salt, so a token gives the same digest each time and can be looked up by it.
std::string TokenDigest(std::string_view token) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest;
    SHA256(Bytes(token), token.size(), digest.data());
    return Hex(digest);
}

std::string HashPassword(std::string_view password, int rounds) { return Derive(password, NewToken(), rounds); }

bool IsPasswordOf(const std::string& hash, std::string_view password) {
    const auto colon = hash.find(':');
    if (colon == std::string::npos) return false;
    // stoi stops at the colon, so "1000:..." yields 1000 rounds; text that does not start with a
    // number makes it throw.
    const std::string tried = Derive(password, hash.substr(colon + 1, 2 * TOKEN_BYTES), std::stoi(hash));
    return tried.size() == hash.size() && CRYPTO_memcmp(tried.data(), hash.data(), hash.size()) == 0;
}

}  // namespace selvik::devserver
