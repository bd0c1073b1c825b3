/*
 * Signs a message with the RSA key from a PKCS #12 container, which is parsed anew on each call.
 * If the first parse gives no key, OpenSSL's legacy provider is loaded and the parse is tried once
 * more, so a wrong password also takes that second round. The key and the contexts are freed on
 * every way out, exceptions included.
 */
#include "platform/crypto/signature.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include "platform/crypto/cipher.h"

namespace selvik {
namespace {

using Key = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

Key OpenKey(std::string_view container, const std::string& password) {
    // d2i_PKCS12 moves the pointer that it is given, so it gets this local one.
    const auto* bytes = reinterpret_cast<const unsigned char*>(container.data());
    const std::unique_ptr<PKCS12, decltype(&PKCS12_free)> parsed(d2i_PKCS12(nullptr, &bytes, std::ssize(container)),
                                                                 PKCS12_free);
    EVP_PKEY* key = nullptr;
    if (parsed) PKCS12_parse(parsed.get(), password.c_str(), &key, nullptr, nullptr);
    // A failed first try is expected, and its errors would otherwise stay in this thread's queue
    // for a later OpenSSL call to find.
    ERR_clear_error();
    return {key, EVP_PKEY_free};
}

/// Older containers are sealed with RC2.
bool LoadLegacyCiphers() {
    // Loaded once for the process, even when several threads arrive together. The 1 keeps the
    // default provider available as a fallback, which loading another one would otherwise switch
    // off.
    static const OSSL_PROVIDER* const PROVIDER = OSSL_PROVIDER_try_load(nullptr, "legacy", 1);
    return PROVIDER != nullptr;
}

}  // namespace

std::string SignRsaSha256(std::string_view container, const std::string& password, std::string_view message) {
    Key key = OpenKey(container, password);
    if (!key && LoadLegacyCiphers()) key = OpenKey(container, password);
    if (!key || !EVP_PKEY_is_a(key.get(), "RSA"))
        throw CipherError("the key container gives no RSA key with this password");

    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    std::string signature(EVP_PKEY_get_size(key.get()), '\0');
    // Goes in as the room in the buffer and comes back as the length written; a 2048-bit key gives
    // 256 bytes.
    std::size_t size = signature.size();
    if (!context || EVP_DigestSignInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) != 1)
        throw CipherError("cannot sign with the container's key");
    signature.resize(size);
    return signature;
}

}  // namespace selvik
