/*
 * Times our AES-128-CBC decryption of 32 MB against direct OpenSSL calls on the same data and
 * gives the median ratio of 21 rounds. Each side copies the encrypted bytes before its timer
 * starts, so only decryption is timed.
 */
#include "platform/crypto/cipher.h"

#include <openssl/evp.h>

#include "figure.h"

namespace selvik::bench {
namespace {

/// Decrypting a 32 MB bundle, over OpenSSL alone doing the same in place.
double DecryptRatio() {
    const auto key = RandomBytes(16);
    const auto encrypted = EncryptAes128Cbc(key, key, RandomBytes(32 << 20));
    const auto ours = [&] {
        auto bytes = encrypted;
        return Time([&] { bytes = DecryptAes128Cbc(key, key, std::move(bytes)); });
    };
    const auto bare = [&] {
        auto copy = encrypted;
        auto* bytes = reinterpret_cast<unsigned char*>(copy.data());
        const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
        return Time([&] {
            auto* context = EVP_CIPHER_CTX_new();
            int size = 0;
            EVP_DecryptInit_ex(context, EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes);
            // Input and output are the same buffer, which OpenSSL accepts when both start at the
            // same address.
            EVP_DecryptUpdate(context, bytes, &size, bytes, static_cast<int>(copy.size()));
            // `size` still holds what the update wrote, so the last block lands right behind it.
            EVP_DecryptFinal_ex(context, bytes + size, &size);
            EVP_CIPHER_CTX_free(context);
        });
    };
    return Ratio(21, ours, bare);
}

const Figure DECRYPT_RATIO("crypto.decrypt_ratio", AtMost(1.1), DecryptRatio);

}  // namespace
}  // namespace selvik::bench
