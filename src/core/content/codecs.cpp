/*
 * Undoes, and can redo, the two things done to packed content: shifted file names and encrypted
 * bundles. `AlmondEye` runs one routine forwards or backwards over a name, with shift tables from
 * the settings. `LocationFilter` joins the end of a file's path to a shared key piece and uses
 * AES-128 in CBC mode. Settings are checked in the constructors, so a bad one throws before any
 * text is touched.
 */
#include "core/content/codecs.h"

#include <fmt/format.h>

#include "platform/base/hex.h"
#include "platform/crypto/cipher.h"
#include "platform/device/settings.h"

namespace selvik {
namespace {

constexpr std::size_t PERIOD = 16;

[[noreturn]] void Refuse(const char* setting, std::size_t count, const char* kind) {
    throw SettingError(fmt::format("{}: expected the {} {} that the content is packed with", setting, count, kind));
}

std::string ShiftTable(const char* setting, const std::string& text, char first, char last, const char* kind) {
    // The range check keeps letter shifts within 0 to 25 and digit shifts within 0 to 9, which
    // `Rotate` relies on.
    if (text.size() != PERIOD || !std::ranges::all_of(text, [&](char c) { return c >= first && c <= last; }))
        Refuse(setting, PERIOD, kind);
    return text;
}

std::string Piece(const std::optional<std::string>& given, std::size_t size, const char* setting,
                  const std::string& hex) {
    // A fitting piece wins before the setting is decoded, so an unusable setting matters only when
    // it is needed.
    if (given && given->size() == size) return *given;
    const auto bytes = DecodeHex(hex);
    if (!bytes || bytes->size() != size) Refuse(setting, 2 * size, "hexadecimal digits");
    return *bytes;
}

char Rotate(char character, char first, int count, int by) {
    // Adding `count` keeps the left side of `%` from going negative: 'a' by -3 gives (0 + 26 - 3)
    // % 26 = 23, which is 'x'.
    return static_cast<char>(first + (character - first + count + by) % count);
}

}  // namespace

AlmondEye::AlmondEye()
    : key(ShiftTable("contentNameKey", Settings::Current().contentNameKey, 'a', 'z', "lower-case letters")),
      digitShifts(ShiftTable("contentDigitShifts", Settings::Current().contentDigitShifts, '0', '9', "digits")) {}

// Letters stay letters of the same case and digits stay digits, so positions agree in both
// directions and a shift of -1 undoes one of 1. A key letter 'c' shifts by 2: 'y' becomes 'a', and
// back.
std::string AlmondEye::Shift(std::string_view text, int direction) const {
    std::string result(text);
    std::size_t position = 0;
    for (char& c : result) {
        const int letterShift = direction * (key[position % PERIOD] - 'a');
        const int digitShift = direction * (digitShifts[position % PERIOD] - '0');
        // Positions count UTF-16 units: none for a byte that continues a character, two for one that begins a pair.
        const auto byte = static_cast<unsigned char>(c);
        position += byte >= 0xF0 ? 2 : (byte & 0xC0) != 0x80;
        if (c >= '0' && c <= '9') {
            c = Rotate(c, '0', 10, digitShift);
        } else if (c >= 'a' && c <= 'z') {
            c = Rotate(c, 'a', 26, letterShift);
        } else if (c >= 'A' && c <= 'Z') {
            c = Rotate(c, 'A', 26, letterShift);
        }
    }
    return result;
}

LocationFilter::LocationFilter(const std::optional<std::string>& map1, const std::optional<std::string>& map2)
    : locationMap1(Piece(map1, KEY_PIECE_SIZE, "contentKeyPiece", Settings::Current().contentKeyPiece)),
      locationMap2(Piece(map2, VECTOR_SIZE, "contentVector", Settings::Current().contentVector)) {}

std::string LocationFilter::Reset(std::string_view filePath, std::string encrypted) const {
    return DecryptAes128Cbc(KeyOf(filePath), locationMap2, std::move(encrypted));
}

std::string LocationFilter::Encrypt(std::string_view filePath, std::string plain) const {
    return EncryptAes128Cbc(KeyOf(filePath), locationMap2, std::move(plain));
}

std::string LocationFilter::KeyOf(std::string_view filePath) const {
    // `min` keeps the subtraction from wrapping round for a path shorter than two bytes, which is
    // then refused below. A path ending in "01" gives those 2 bytes plus the 14 of the piece, 16
    // in all.
    const auto end = filePath.substr(filePath.size() - std::min<std::size_t>(filePath.size(), 2));
    if (end.size() != 2 || std::ranges::any_of(end, [](unsigned char byte) { return byte >= 0x80; }))
        throw CipherError(fmt::format("\"{}\" gives no key: a bundle's name ends in two ASCII characters", filePath));
    return std::string(end) + locationMap1;
}

}  // namespace selvik
