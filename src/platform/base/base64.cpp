/*
 * Wraps OpenSSL's block coder in both directions, and proves a decoded text by encoding the result
 * again and comparing.
 */
#include "platform/base/base64.h"

#include <openssl/evp.h>

namespace selvik {
namespace {

int Convert(decltype(&EVP_EncodeBlock) convert, std::string_view from, std::string& to) {
    return convert(reinterpret_cast<unsigned char*>(to.data()), reinterpret_cast<const unsigned char*>(from.data()),
                   static_cast<int>(from.size()));
}

}  // namespace

std::string EncodeBase64(std::string_view bytes) {
    // Four characters for each started group of three, plus the NUL that OpenSSL appends: 4 bytes
    // need 8 + 1, and 4 / 3 * 4 + 5 is 9.
    std::string text(bytes.size() / 3 * 4 + 5, '\0');
    text.resize(Convert(EVP_EncodeBlock, bytes, text));
    return text;
}

std::optional<std::string> DecodeBase64(std::string_view text) {
    if (text.empty()) return "";
    std::string bytes(text.size(), '\0');
    // The decoder counts padding as zero bytes: "TQ==" yields 3, less 1 and 1, is 1. Its error
    // value of -1 stays negative.
    const int length = Convert(EVP_DecodeBlock, text, bytes) - text.ends_with('=') - text.ends_with("==");
    if (length < 0) return std::nullopt;
    bytes.resize(length);
    // OpenSSL lets blanks and misplaced padding through.
    if (EncodeBase64(bytes) != text) return std::nullopt;
    return bytes;
}

}  // namespace selvik
