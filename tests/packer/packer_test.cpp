/*
 * Packs small folders, feeds single files to the checker and installs the sample titles, to show
 * that what gets through can be loaded by the client. Refusals are compared by a part of their
 * message, so that a file turned down for another reason fails the test.
 */
#include <gmock/gmock.h>

#include "core/content/asset_load_manager.h"
#include "core/master/event_records.h"
#include "packer/check.h"
#include "packer/pack.h"
#include "platform/base/files.h"
#include "support/content.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

namespace selvik::packer {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(Packer, ChangesOnlyTheChecksumOfWhatChanged) {
    UseContentKeys();
    const TempFolder folder;
    // Two files to pack and two to leave out: one inside a hidden folder, the other hidden by its
    // own name. Hence the two assets below.
    for (const char* file : {"A/one.txt", "B/two words.txt", ".git/hidden", "B/.hidden"})
        WriteFileAtomically(folder / "nova" / file, "1");
    const auto pack = [&] { return Pack(folder / "nova/", folder / "out", "https://host/nova/"); };
    const auto first = pack();
    ASSERT_EQ(first.assets.size(), 2);
    EXPECT_EQ(first.assets[1].LocalFilePath(), "Nova/B/two words");
    // The dots stand for "two" and "words"; the space between them has to be escaped in the
    // address, and the extension is gone.
    EXPECT_THAT(first.assets[1].downloadUrl, testing::MatchesRegex("https://host/nova/Nova/B/...%20....."));
    // Packing the same files again must not give a new version.
    EXPECT_EQ(pack().version, first.version);

    WriteFileAtomically(folder / "nova/A/one.txt", "2");
    pack();
    // Read back from the written catalog rather than taken from the return value, so the file
    // itself is tested.
    const auto second = SelvikAssetCatalog::Decode(*ReadFile(folder / "out/catalog.json"));
    EXPECT_NE(second.version, first.version);
    EXPECT_NE(second.assets[0].checksum, first.assets[0].checksum);
    EXPECT_EQ(second.assets[1].checksum, first.assets[1].checksum);
}

TEST(Packer, RefusesWhatTheClientCouldNotLoad) {
    // In the first case the two names differ only in capitals and extension, neither of which
    // tells assets apart.
    const std::pair<FileSet, const char*> CASES[] = {{{{"Hall.yaml", ""}, {"hall.png", ""}}, "have one name"},
                                                     {{{"Hall.bundle/Door.yaml", ""}}, "a file of its own name"},
                                                     {{{"hall.v2.yaml", ""}}, "no dot"},
                                                     {{{"ホール.yaml", ""}}, "two ASCII characters"}};
    for (const auto& [files, reason] : CASES)
        EXPECT_THAT([&] { InstallContent("Corvi", files); }, ThrowsMessage<std::exception>(HasSubstr(reason)));
}

TEST(Packer, ChecksAFileWithTheClientsOwnLoader) {
    const TempFolder folder;
    // Turns a refusal into text, so that both outcomes can be compared as strings.
    const auto check = [&](const char* name, std::string_view bytes) -> std::string {
        WriteFileAtomically(folder / name, bytes);
        try {
            return Check(folder / name);
        } catch (const std::exception& error) {
            return std::string("refused: ") + error.what();
        }
    };
    EXPECT_EQ(check("Door.yaml", "{}"), "template \"Door\": 1 objects, 0 components");
    // Relies on the Door.yaml written by the line above. The two objects are the hall and the door
    // inside it.
    EXPECT_EQ(check("Hall.yaml", "children: [{template: Door}]"), "template \"Hall\": 2 objects, 0 components");
    // The first two lines are the header, names and types, which leaves two records.
    EXPECT_EQ(check("set_list.tsv", "a\nb\n1\n2"), "table set_list: 2 records");
    EXPECT_EQ(check("ScriptableObjects/Timeline/Opening.yaml", "path: x"), "settings: PlayableInfo");
    EXPECT_EQ(check("hall.zip", Zip({{"Hall.yaml", "{}"}})), "bundle: Hall.yaml");
    EXPECT_EQ(check("Song.nrbf", *ReadFile(ProgramFolder() / "../../../fuzz/seeds/lip_sync/lips_referenced.nrbf")),
              "lip sync: 5 entries");
    EXPECT_THAT(check("Bad.yaml", "\nNoSuchThing: {}"), HasSubstr("refused: Bad.yaml:2"));
    // A lone "x" is no valid content for these names, and each of them must be refused rather than
    // passed unread.
    for (const char* name : {"lives.tsv", "a.png", "a.wav", "a.json", "a.zip", "Spectrum/a.txt", "a.nrbf", "a.exe"})
        EXPECT_THAT(check(name, "x"), testing::StartsWith("refused: ")) << name;
}

TEST(SampleContent, HasAVenueForEveryContentCodeOfTheServer) {
    const LogCapture log;
    const auto hasVenue = [](const auto& record) { return record && record->Scene(); };
    const auto marker = PathDefine::ScriptableObjectsConnectionSettings + "/UseTCPConnection";
    InstallSampleContent("Corvi");
    EXPECT_TRUE(hasVenue(Live::FindByContentCode(101)) && hasVenue(Live::FindByContentCode(102)));
    EXPECT_TRUE(hasVenue(Greeting::FindByContentCode(102)) && hasVenue(WelcomeLive::Find(1)));
    EXPECT_FALSE(AssetLoadManager::Exists(marker));
    // Installed after Corvi in the same test, so the marker is seen to be absent first and present
    // afterwards.
    InstallSampleContent("Lumen");
    // The waiting room of a talk looks its venue up among the lives.
    for (const int code : {201, 202})
        EXPECT_TRUE(hasVenue(Talk::FindByContentCode(code)) && hasVenue(Live::FindByContentCode(code))) << code;
    EXPECT_TRUE(AssetLoadManager::Exists(marker));
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
}

}  // namespace
}  // namespace selvik::packer
