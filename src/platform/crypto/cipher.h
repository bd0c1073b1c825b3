#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Safe on any thread.

namespace selvik {

class CipherError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Unpredictable, and so fit for keys.
std::string RandomBytes(std::size_t count);

// AES-128 in CBC mode with PKCS7 padding. Both work in place, so move a large buffer in. They throw `CipherError`
// unless the key and the vector have 16 bytes.
std::string EncryptAes128Cbc(std::string_view key, std::string_view vector, std::string bytes);
/// Also throws for a cut text or bad padding, which is what a wrong key nearly always gives.
std::string DecryptAes128Cbc(std::string_view key, std::string_view vector, std::string bytes);

constexpr std::size_t SEALING_KEY_SIZE = 32;

/// Authenticated encryption (AES-256-GCM) of a small value. It opens only under the same key and `label`.
std::string Seal(std::string_view key, std::string_view label, std::string_view plain);
/// Nothing when the bytes were altered, or the key or the label is another.
std::optional<std::string> Unseal(std::string_view key, std::string_view label, std::string_view sealed);

}  // namespace selvik
