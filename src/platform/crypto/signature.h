#pragma once

#include <string>
#include <string_view>

namespace selvik {

/// RSASSA-PKCS1-v1_5 with SHA-256, by the key in a PKCS #12 container. Throws `CipherError` when the container does not
/// open with the password, or holds no RSA key. Safe on any thread.
std::string SignRsaSha256(std::string_view container, const std::string& password, std::string_view message);

}  // namespace selvik
