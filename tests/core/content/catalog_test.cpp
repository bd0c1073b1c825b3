/*
 * Checks the naming and decoding rules that content loading rests on: the current title's name,
 * the position-based scrambling of file names, the decryption keyed by a path, and the parsing and
 * searching of a catalog. The codecs take their keys from Settings when they are constructed, so
 * the settings have to be filled first.
 */
#include "core/content/catalog.h"

#include <fmt/format.h>

#include "core/content/codecs.h"
#include "core/content/ip_define.h"
#include "platform/base/hex.h"
#include "platform/base/json.h"
#include "platform/crypto/cipher.h"
#include "platform/device/settings.h"
#include "support/content.h"
#include "support/frames.h"

namespace selvik {
namespace {

TEST(ContentTitle, StartsFromTheInstalledFileAndStaysOnePlainName) {
    EXPECT_EQ(IPDefine::GetIPNameCamel(), "Corvi");
    AssetStore::BuiltIn().Mount(FilesInMemory({{"ip", "  Lumen\n"}}));
    IPDefine::ChangeCurrentIPName("NOVA");
    // A title must be one plain path component. The comma is refused too, because the saved list
    // of titles is joined by commas. A refused name leaves the current one in force, here nova.
    for (const char* name : {"..", ".", "a/b", "a\\b", "a,b", "/a"})
        EXPECT_THROW(IPDefine::ChangeCurrentIPName(name), std::invalid_argument) << name;
    EXPECT_EQ(IPDefine::GetIPName(), "nova");
    EXPECT_EQ(IPDefine::GetIPNameCamel(), "Nova");
    IPDefine::ChangeCurrentIPName("");
    EXPECT_EQ(IPDefine::GetIPName(), "lumen");
}

TEST(ContentCodecs, ShiftLettersAndDigitsByTheirPosition) {
    EXPECT_THROW(AlmondEye(), SettingError);
    Settings::Current().contentNameKey = "bcdefghijklmnopz";
    Settings::Current().contentDigitShifts = "1234567890123456";
    // Each character moves by the key entry at its position, modulo 16: b shifts letters by 1, c
    // by 2, z by 25, and digits use the second key. In aZ9_a.0, Z moves 2 to B, 9 moves 3 to 2,
    // and signs stay but take up a position. Positions count UTF-16 units: あ takes one, so a moves
    // 2 to c, and 😀 takes two, so a moves 3 to d.
    const std::pair<const char*, const char*> CASES[] = {
        {"aZ9_a.0", "bB2_f.7"}, {"あa", "あc"}, {"😀a", "😀d"}, {"---------------aa", "---------------zb"}};
    for (const auto& [plain, scrambled] : CASES) {
        EXPECT_EQ(AlmondEye().Kanaloa(plain), scrambled);
        EXPECT_EQ(AlmondEye().Pandora(scrambled), plain);
    }
}

TEST(ContentCodecs, DecryptTheKnownAnswer) {
    auto& settings = Settings::Current();
    settings.contentKeyPiece = "000102030405060708090a0b0c0d";
    settings.contentVector = "000102030405060708090a0b0c0d0e0f";
    const auto encrypted = *DecodeHex("196122ae7ad626b5f88dc3fb5f70547a");
    const LocationFilter byDefault({}, "too short");
    // Changing the settings after byDefault is built proves that a filter keeps its own key and
    // vector, and that the next one uses the bytes it is given.
    settings.contentKeyPiece.back() = settings.contentVector[0] = 'f';
    const LocationFilter given(DecodeHex("000102030405060708090a0b0c0d"),
                               DecodeHex("000102030405060708090a0b0c0d0e0f"));

    for (const auto& filter : {byDefault, given}) EXPECT_EQ(filter.Reset("dir/file01", encrypted), "hello");
    // The path's last two characters are part of the key: file02 gives another key, and 1 is too
    // short to give one.
    for (const char* path : {"dir/file02", "1", "", "dir/あ", "é"})
        EXPECT_THROW(given.Reset(path, encrypted), CipherError) << path;
}

TEST(Catalog, ReadsWhatItKnowsAndIgnoresTheRest) {
    const auto catalog = SelvikAssetCatalog::Decode(R"({"version": "7", "new": [], "assets": [
        {"id": 5000000000, "filepath": "A/b", "filesize": "5000000000", "checksum": "c", "downloadUrl": "u", "new": 1},
        {"filepath": "A/c", "filesize": "abc", "checksum": null}]})");
    EXPECT_EQ(catalog.version, "7");
    ASSERT_EQ(catalog.assets.size(), 2);
    EXPECT_EQ(catalog.assets[0].Filesize(), 5'000'000'000);
    EXPECT_EQ(catalog.assets[1].Filesize(), 0);
    EXPECT_EQ(SelvikAssetCatalog::Decode("{}").GetFirstItem(), nullptr);
}

TEST(Catalog, RefusesOtherShapesAndPathsThatLeaveTheDownloadFolder) {
    for (const char* text : {"", "[]", "null", R"({"assets": {}})", R"({"assets": [1]})", R"({"version": []})"})
        EXPECT_THROW(SelvikAssetCatalog::Decode(text), JsonError) << text;
    using namespace std::string_view_literals;
    // The text up to the zero byte is a valid catalog by itself, so the parser must go by the
    // length and not stop at that byte.
    EXPECT_THROW(SelvikAssetCatalog::Decode("{\"version\": \"7\"}\0{\"assets\": [1]}"sv), JsonError);
    for (const char* path : {"", ".", "../x", "/etc/x", "A/../../x", "A//x", "A/", R"(A\\..\\x)", R"(A/x\u0000)"})
        EXPECT_THROW(SelvikAssetCatalog::Decode(fmt::format(R"({{"assets": [{{"filepath": "{}"}}]}})", path)),
                     JsonError)
            << path;
}

TEST(Catalog, FindsKeyMaterialAndVideosBehindScrambledNames) {
    UseContentKeys();
    SelvikAssetCatalog catalog;
    const auto add = [&](const std::string& folder, const std::string& name) {
        catalog.assets.push_back({.filepath = folder + AlmondEye().Kanaloa(name)});
    };
    // Each decoy fails one test: this one has the wrong title, the 30 digits the wrong length, and
    // the 32 letters x are not hex. That leaves 28 digits a, which decode to 14 bytes of 0xAA.
    add("Lumen/GitHash/", std::string(28, '1'));
    add("Corvi/GitHash/", std::string(30, '2'));
    add("Corvi/GitHash/", std::string(28, 'a'));
    add("Corvi/GitHash/", std::string(32, 'x'));
    add("Corvi/Videos/Intro/", "pv.MP4");

    EXPECT_EQ(catalog.GetHash("Corvi", 14), std::string(14, '\xaa'));
    EXPECT_EQ(catalog.GetHash("Corvi", 16), std::nullopt);
    EXPECT_EQ(catalog.GetHash("Nova", 14), std::nullopt);
    const auto& video = catalog.GetVideoItem("Corvi", "Intro\\pv");
    EXPECT_EQ(video.LocalFilePath(), "Corvi/Videos/Intro/pv.MP4");
    EXPECT_EQ(video.Extension(), ".mp4");
    EXPECT_THROW(catalog.GetVideoItem("Lumen", "Intro/pv"), std::out_of_range);
}

}  // namespace
}  // namespace selvik
