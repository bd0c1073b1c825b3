#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the packer does to content and the client undoes. Both take their keys from the settings, and throw
// `SettingError` for one that they need and cannot use.

namespace selvik {

/// Scrambles file names by shifting their letters and digits.
class AlmondEye {
public:
    AlmondEye();

    std::string Kanaloa(std::string_view text) const { return Shift(text, 1); }
    /// The way back.
    std::string Pandora(std::string_view text) const { return Shift(text, -1); }

private:
    std::string Shift(std::string_view text, int direction) const;

    std::string key;
    std::string digitShifts;
};

/// The cipher of bundles. A file's key is the last two characters of its path, followed by the key piece.
class LocationFilter {
public:
    static constexpr std::size_t KEY_PIECE_SIZE = 14, VECTOR_SIZE = 16;

    /// A piece that is missing or of another size is replaced by the one in the settings.
    LocationFilter(const std::optional<std::string>& map1, const std::optional<std::string>& map2);

    /// Decrypts in place. Throws `CipherError`, also for a path that gives no 16-byte key.
    std::string Reset(std::string_view filePath, std::string encrypted) const;
    std::string Encrypt(std::string_view filePath, std::string plain) const;

private:
    std::string KeyOf(std::string_view filePath) const;

    std::string locationMap1;
    std::string locationMap2;
};

}  // namespace selvik
