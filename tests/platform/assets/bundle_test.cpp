/*
 * Opens archives built in memory and checks which files a bundle offers, where its templates find
 * the parts they name, and that damaged or oversized archives raise an AssetError.
 */
#include "platform/assets/bundle.h"

#include <gmock/gmock.h>

#include "packer/zip_writer.h"
#include "platform/scene/template.h"
#include "support/frames.h"

namespace selvik {
namespace {

using packer::Zip;

TEST(Bundle, LoadsItsOwnFilesBeforeTheBuiltInOnes) {
    AssetStore::BuiltIn().Mount(FilesInMemory({{"Shade.yaml", "tag: built-in"}, {"Cord.yaml", "tag: built-in"}}));
    // Shade exists in both places and Cord only among the built-in files, so the lamp shows both
    // the precedence and the fallback. The entry that points outside the archive must not be
    // listed.
    Bundle bundle(Zip({{"Lamp.yaml", "children: [{template: Shade}, {template: Cord}]"},
                       {"Shade.yaml", "tag: own"},
                       {"Empty.txt", ""},
                       {"../Outside.txt", "x"}}));

    EXPECT_EQ(bundle.FindAsset("lamp"), "Lamp");
    EXPECT_EQ(bundle.FindAsset("cord"), std::nullopt);
    EXPECT_THAT(bundle.Files(), testing::ElementsAre("Empty.txt", "Lamp.yaml", "Shade.yaml"));
    EXPECT_EQ(bundle.Assets().Read("Empty.txt"), "");
    const auto lamp = bundle.Assets().Load<Template>("Lamp");
    EXPECT_EQ(lamp->Root().Find("Shade")->Tag(), "own");
    EXPECT_EQ(lamp->Root().Find("Cord")->Tag(), "built-in");
}

TEST(Bundle, RefusesWhatIsNoArchiveOrUnpacksToTooMuch) {
    packer::FileSet many;
    while (many.size() <= Bundle::MAX_FILES) many[std::to_string(many.size())];
    // Two such entries pack down to very little but unpack to 48 MiB.
    const std::string zeros(24 << 20, '\0');
    for (const auto& bytes : {std::string(), std::string("PK"), Zip(many), Zip({{"a", zeros}, {"b", zeros}})})
        EXPECT_THROW(Bundle{bytes}, AssetError) << bytes.size();
}

TEST(Bundle, NoticesAFalseSizeOrChecksum) {
    // Offsets from the start of an entry's record in the zip's central directory, which begins
    // with the signature searched for below.
    constexpr int CHECKSUM = 16, UNPACKED_SIZE = 24;
    for (const auto [field, change] : {std::pair(CHECKSUM, 1), {UNPACKED_SIZE, -1}, {UNPACKED_SIZE, 1}}) {
        auto zip = Zip({{"a.txt", std::string(100, 'a')}});
        // Both fields are little-endian, so this changes the lowest byte: a size of 100 becomes 99
        // or 101.
        zip[zip.find("PK\1\2") + field] += static_cast<char>(change);
        EXPECT_THROW(Bundle(zip).Assets().Read("a.txt"), AssetError) << field << " " << change;
    }
}

}  // namespace
}  // namespace selvik
