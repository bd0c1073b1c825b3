#pragma once

#include <string>
#include <string_view>

namespace selvik {

/// The signed assertion with which the service account asks for an access token (RFC 7523). It is a secret.
namespace GoogleJsonWebToken {

/// Good for an hour. Empty when the key container is missing or does not open; the reason is logged.
std::string Create(const std::string& email, const std::string& certificateFilePath, const std::string& password);
std::string Base64UrlEncode(std::string_view bytes);

}  // namespace GoogleJsonWebToken

}  // namespace selvik
