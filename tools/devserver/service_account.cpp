/*
 * Loads an RSA key from a password-protected container beside its password file, or makes and
 * stores both when they do not open together, and then checks signatures against that key.
 */
#include "devserver/service_account.h"

#include <openssl/pkcs12.h>
#include <openssl/rsa.h>

#include "devserver/secrets.h"
#include "platform/base/files.h"

namespace selvik::devserver {
namespace {

using Container = std::unique_ptr<PKCS12, decltype(&PKCS12_free)>;

const unsigned char* Unsigned(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// Gives null when the bytes are empty, broken or locked with another password, which the
// constructor takes as a sign to make a new key. The caller owns the key.
EVP_PKEY* Open(std::string_view bytes, const std::string& password) {
    const auto* next = Unsigned(bytes);
    const Container container(d2i_PKCS12(nullptr, &next, std::ssize(bytes)), PKCS12_free);
    EVP_PKEY* key = nullptr;
    if (container) PKCS12_parse(container.get(), password.c_str(), &key, nullptr, nullptr);
    return key;
}

std::string Pack(EVP_PKEY* key, const std::string& password, int rounds) {
    const Container container(
        PKCS12_create(password.c_str(), "privatekey", key, nullptr, nullptr, 0, 0, rounds, rounds, 0), PKCS12_free);
    if (!container) throw std::runtime_error("cannot make the cloud store's key");
    // The first call only measures. The second writes and moves `next` past the end, hence the
    // separate pointer.
    std::string bytes(i2d_PKCS12(container.get(), nullptr), '\0');
    auto* next = reinterpret_cast<unsigned char*>(bytes.data());
    i2d_PKCS12(container.get(), &next);
    return bytes;
}

}  // namespace

ServiceAccount::ServiceAccount(const std::filesystem::path& folder, int keyBits, int rounds)
    : keyFile(absolute(folder / "reader.p12")) {
    const auto passwordFile = folder / "reader.password";
    password = ReadFile(passwordFile).value_or("");
    key.reset(Open(ReadFile(keyFile).value_or(""), password), EVP_PKEY_free);
    if (key) return;

    password = NewToken();
    key.reset(EVP_RSA_gen(keyBits), EVP_PKEY_free);
    // Rounds are capped at OpenSSL's default: 210000 becomes 2048, while 1000 stays. If a start
    // ends between the two writes, the files do not match, and the next start replaces both.
    WriteFileAtomically(keyFile, Pack(key.get(), password, std::min(rounds, PKCS12_DEFAULT_ITER)));
    WriteFileAtomically(passwordFile, password);
}

bool ServiceAccount::HasSigned(std::string_view message, std::string_view signature) const {
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
    // Only 1 means a match; 0 is a wrong signature and a negative value an error, and both give
    // false.
    return context && EVP_DigestVerifyInit(context.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1 &&
           EVP_DigestVerify(context.get(), Unsigned(signature), signature.size(), Unsigned(message), message.size()) ==
               1;
}

}  // namespace selvik::devserver
