/*
 * Wraps an OpenSSL cipher context in a class that throws on failure, and builds two pairs of
 * functions on it: CBC with padding made by hand, and GCM with a tag. Bytes are converted in
 * place, in the buffer that is then returned. GCM needs a fixed order: label, bytes, finish.
 * Sealing reads the tag after finishing, while unsealing sets the expected tag before it.
 */
#include "platform/crypto/cipher.h"

#include <algorithm>
#include <memory>
#include <span>

#include <fmt/format.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace selvik {
namespace {

constexpr std::size_t BLOCK_SIZE = 16;
constexpr std::size_t NONCE_SIZE = 12;
constexpr std::size_t TAG_SIZE = 16;
/// OpenSSL counts in `int`.
constexpr std::size_t MAX_PIECE = 1 << 30;

unsigned char* Bytes(char* bytes) { return reinterpret_cast<unsigned char*>(bytes); }
const unsigned char* Bytes(const char* bytes) { return reinterpret_cast<const unsigned char*>(bytes); }

// OpenSSL calls fail with 0 or with a negative number, so only 1 counts as success.
void Check(int result) {
    if (result != 1) throw CipherError("the cipher library failed");
}

enum class Direction { Decrypt, Encrypt };

class Cipher {
public:
    Cipher(const EVP_CIPHER* kind, Direction direction, std::string_view key, std::string_view vector) {
        const int keySize = EVP_CIPHER_get_key_length(kind);
        const int vectorSize = EVP_CIPHER_get_iv_length(kind);
        // OpenSSL takes bare pointers and would read past the end of a short key or vector, so the
        // lengths are compared first.
        if (std::ssize(key) != keySize || std::ssize(vector) != vectorSize)
            throw CipherError(fmt::format("the key and the vector need {} and {} bytes, not {} and {}", keySize,
                                          vectorSize, key.size(), vector.size()));
        Check(context && EVP_CipherInit_ex(context.get(), kind, nullptr, Bytes(key.data()), Bytes(vector.data()),
                                           direction == Direction::Encrypt));
        // With its own padding OpenSSL holds a block back, and then cannot work in place.
        Check(EVP_CIPHER_CTX_set_padding(context.get(), 0));
    }

    // Without an output buffer GCM takes the bytes as associated data: the tag covers them, but
    // they are not stored. This has to come before Convert.
    void Authenticate(std::string_view label) { Update(nullptr, label); }

    void Convert(std::span<char> bytes) {
        while (!bytes.empty()) {
            // A piece is a multiple of the block size, so CBC can go on from one piece to the next
            // with nothing held back.
            const auto size = std::min(bytes.size(), MAX_PIECE);
            Update(bytes.data(), {bytes.data(), size});
            bytes = bytes.subspan(size);
        }
    }

    // When GCM decrypts, this is the step that compares the tag, so the bytes count for nothing
    // until it has returned true.
    bool Finish() {
        unsigned char rest[BLOCK_SIZE];
        int size = 0;
        return EVP_CipherFinal_ex(context.get(), rest, &size) == 1;
    }

    void GetTag(char* tag) { Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_GET_TAG, TAG_SIZE, tag)); }
    // Taken by value because the control call wants a pointer to writable bytes.
    void ExpectTag(std::string tag) {
        Check(EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_AEAD_SET_TAG, TAG_SIZE, tag.data()));
    }

private:
    void Update(char* to, std::string_view from) {
        int size = 0;
        if (!from.empty())
            Check(EVP_CipherUpdate(context.get(), Bytes(to), &size, Bytes(from.data()), static_cast<int>(from.size())));
    }

    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context{EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free};
};

}  // namespace

std::string RandomBytes(std::size_t count) {
    std::string bytes(count, '\0');
    Check(RAND_bytes_ex(nullptr, Bytes(bytes.data()), count, 0));
    return bytes;
}

std::string EncryptAes128Cbc(std::string_view key, std::string_view vector, std::string bytes) {
    // From 1 to 16, never 0: 20 bytes get 12 bytes of value 12, and 16 bytes get a whole block of
    // value 16. The last byte therefore tells how much to cut off again.
    const auto padding = BLOCK_SIZE - bytes.size() % BLOCK_SIZE;
    bytes.append(padding, static_cast<char>(padding));
    // Whole blocks with OpenSSL's padding off leave nothing behind in the context, so there is no
    // Finish here.
    Cipher(EVP_aes_128_cbc(), Direction::Encrypt, key, vector).Convert(bytes);
    return bytes;
}

std::string DecryptAes128Cbc(std::string_view key, std::string_view vector, std::string bytes) {
    if (bytes.empty() || bytes.size() % BLOCK_SIZE != 0)
        throw CipherError(fmt::format("cannot decrypt {} bytes: the data is cut short", bytes.size()));
    Cipher(EVP_aes_128_cbc(), Direction::Decrypt, key, vector).Convert(bytes);
    const std::size_t padding = static_cast<unsigned char>(bytes.back());
    // Each padding byte must hold the count: an end of 03 03 03 loses three bytes, while 02 03 03
    // is refused.
    if (padding == 0 || padding > BLOCK_SIZE || !bytes.ends_with(std::string(padding, bytes.back())))
        throw CipherError("cannot decrypt: the key is wrong or the data is damaged");
    bytes.resize(bytes.size() - padding);
    return bytes;
}

// A sealed value is the nonce, the encrypted bytes and the tag.

std::string Seal(std::string_view key, std::string_view label, std::string_view plain) {
    // Each call draws a new nonce, since GCM loses its protection when one is used twice under the
    // same key.
    auto sealed = RandomBytes(NONCE_SIZE);
    Cipher cipher(EVP_aes_256_gcm(), Direction::Encrypt, key, sealed);
    // The buffer gets its full size before the span is taken, because growing may move it. A plain
    // text of 5 bytes makes 12 + 5 + 16 = 33.
    sealed.append(plain).append(TAG_SIZE, '\0');
    cipher.Authenticate(label);
    cipher.Convert(std::span(sealed).subspan(NONCE_SIZE, plain.size()));
    Check(cipher.Finish());
    cipher.GetTag(&sealed[sealed.size() - TAG_SIZE]);
    return sealed;
}

std::optional<std::string> Unseal(std::string_view key, std::string_view label, std::string_view sealed) {
    // 28 bytes are a sealed empty value. Anything shorter would make the subtraction below wrap
    // around.
    if (sealed.size() < NONCE_SIZE + TAG_SIZE) return {};
    Cipher cipher(EVP_aes_256_gcm(), Direction::Decrypt, key, sealed.substr(0, NONCE_SIZE));
    std::string plain(sealed.substr(NONCE_SIZE, sealed.size() - NONCE_SIZE - TAG_SIZE));
    cipher.Authenticate(label);
    cipher.Convert(plain);
    cipher.ExpectTag(std::string(sealed.substr(sealed.size() - TAG_SIZE)));
    if (!cipher.Finish()) return {};
    return plain;
}

}  // namespace selvik
