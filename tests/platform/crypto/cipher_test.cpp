/*
 * Checks AES-128-CBC against a published vector, over many lengths and with damaged input, then
 * the labelled sealing built for small secrets, then hex decoding. The two layers fail
 * differently: DecryptAes128Cbc throws CipherError, while Unseal returns no value.
 */
#include "platform/crypto/cipher.h"

#include <gtest/gtest.h>

#include "platform/base/hex.h"

namespace selvik {
namespace {

// NIST SP 800-38A, F.2.1.
const std::string KEY = *DecodeHex("2b7e151628aed2a6abf7158809cf4f3c");
const std::string VECTOR = *DecodeHex("000102030405060708090A0B0C0D0E0F");

TEST(Aes128Cbc, MatchesTheStandardAndPadsAWholeBlock) {
    // The plain text is exactly one block of 16 bytes, so the padding adds a second one and the
    // result has 32.
    const auto encrypted = EncryptAes128Cbc(KEY, VECTOR, *DecodeHex("6bc1bee22e409f96e93d7e117393172a"));
    EXPECT_EQ(EncodeHex(encrypted), "7649abac8119b246cee98e9b12e9197d8964e0b149c10b7b682e6e39aaeb731c");
}

TEST(Aes128Cbc, DecryptsAnyLengthInPlace) {
    for (const std::size_t size : {0, 1, 15, 16, 17, 100'000}) {
        const auto plain = RandomBytes(size);
        auto encrypted = EncryptAes128Cbc(KEY, VECTOR, plain);
        // The string is moved in, so finding the result at the same address shows that the text
        // was decrypted where it lay, without a second buffer.
        const void* buffer = encrypted.data();
        const auto decrypted = DecryptAes128Cbc(KEY, VECTOR, std::move(encrypted));
        EXPECT_EQ(decrypted, plain) << size;
        EXPECT_EQ(decrypted.data(), buffer) << size;
    }
}

TEST(Aes128Cbc, RefusesWrongKeysCutDataAndBadPadding) {
    // Twenty bytes are padded to 32, so none of the cut lengths below is a positive whole number
    // of blocks.
    const auto encrypted = EncryptAes128Cbc(KEY, VECTOR, "twenty bytes of text");
    EXPECT_THROW(DecryptAes128Cbc(VECTOR, VECTOR, encrypted), CipherError);
    EXPECT_THROW(DecryptAes128Cbc(KEY + "x", VECTOR, encrypted), CipherError);
    EXPECT_THROW(DecryptAes128Cbc(KEY, "", encrypted), CipherError);
    for (const std::size_t size : {0, 15, 31})
        EXPECT_THROW(DecryptAes128Cbc(KEY, VECTOR, encrypted.substr(0, size)), CipherError) << size;
    for (const char* ending : {"0000", "1111", "0302", "ffff"}) {
        // Fourteen bytes and the two of the ending fill one block. Dropping the real padding block
        // leaves the ending to be read as padding: 0x00 is too small, 0x11 is 17 and longer than a
        // block, and 03 02 does not repeat its count.
        const auto firstBlock = EncryptAes128Cbc(KEY, VECTOR, "fourteen bytes" + *DecodeHex(ending)).substr(0, 16);
        EXPECT_THROW(DecryptAes128Cbc(KEY, VECTOR, firstBlock), CipherError) << ending;
    }
}

TEST(Seal, OpensOnlyUnalteredAndWithItsKeyAndLabel) {
    const auto key = RandomBytes(SEALING_KEY_SIZE);
    const auto sealed = Seal(key, "label", "secret");
    EXPECT_EQ(Unseal(key, "label", sealed), "secret");
    EXPECT_EQ(Unseal(key, "", Seal(key, "", "")), "");
    // Sealing the same text twice gives different bytes, so results cannot be compared to find
    // equal secrets.
    EXPECT_NE(Seal(key, "label", "secret"), sealed);
    EXPECT_FALSE(Unseal(key, "other", sealed));
    EXPECT_FALSE(Unseal(RandomBytes(SEALING_KEY_SIZE), "label", sealed));
    // One flipped bit in any byte, or a cut at any length, must be noticed.
    for (std::size_t i = 0; i < sealed.size(); ++i) {
        auto altered = sealed;
        altered[i] ^= 1;
        EXPECT_FALSE(Unseal(key, "label", altered)) << i;
        EXPECT_FALSE(Unseal(key, "label", sealed.substr(0, i))) << i;
    }
}

TEST(Hex, RefusesAnythingButPairsOfDigits) {
    for (const char* text : {"a", "0g", "g0", "-1", "+1", " 1", "0x10"}) EXPECT_FALSE(DecodeHex(text)) << text;
}

}  // namespace
}  // namespace selvik
