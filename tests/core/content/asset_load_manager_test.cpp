/*
 * Follows an asset from its stored bundle to a usable object: the path's last part is scrambled
 * into a file name, and the bytes are decrypted, unzipped, parsed and cached. Tests put files
 * under the download folder, then ask the loaders for them by plain path. The outcome depends on
 * shared state (the current title, SelvikAssetCatalog::Catalog, the settings and the mounted
 * built-in assets), so the order of installing, switching and loading matters.
 */
#include "core/content/asset_load_manager.h"

#include <gmock/gmock.h>

#include "core/content/codecs.h"
#include "core/content/content_assets.h"
#include "core/download/asset_download_manager.h"
#include "core/master/event_records.h"
#include "platform/base/files.h"
#include "platform/base/hex.h"
#include "platform/crypto/cipher.h"
#include "platform/scene/scenes.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Optional;

struct Cameras {
    std::string sceneName;
    SELVIK_DATA(Cameras, sceneName)
};

struct Textures {
    std::vector<int> settings;
    SELVIK_DATA(Textures, settings)
};

std::shared_ptr<TextAsset> LoadText(const std::string& path, bool includeIPName = false, bool forceReload = false) {
    return AssetLoadManager::LoadSelvikAssetFromAssetBundle<TextAsset>(path, includeIPName, forceReload);
}

// Only the last name is scrambled; the folder goes in as it stands, so it must have the title and
// the case used on disk.
std::filesystem::path Stored(const std::string& folder, const std::string& name) {
    return AssetDownloadManager::DownloadBasePath() / folder / AlmondEye().Kanaloa(name);
}

// The bytes belong to one file name: the key opens with 30 31, the ASCII codes of the 01 that ends
// greeting01. Asking for Greeting01 also shows that the name is lower-cased before it is
// scrambled.
TEST(AssetLoadManager, LoadsABundleThatOtherToolsMade) {
    // A zip of greeting01.txt, through: openssl enc -aes-128-cbc -K 3031KEY_PIECE -iv VECTOR
    const auto encrypted = DecodeHex(
        "cef07af8e5a8bc5dc8c97c75da1e6ec4f45af6b7c2cfbd8ad0b327aa01cd18bad22c046371d8b6a2240c972746ef91712bab23af"
        "ce73bbe138200ae6035f5658aa7f21c87df5c58ed658d073a29aaea676970be237a720a4de3ce3b2834de3829388bd6f2daa0892"
        "528aa57e70cc0e8a0c8efa105487de74b0df1bd0234a3c2e516ba23cc769fb0ae33f27a2a55f54ba352edfb9c82e9dc2d9e28c3c"
        "91fc3228");
    UseContentKeys();
    WriteFileAtomically(Stored("Corvi/Texts", "greeting01"), *encrypted);
    const auto text = LoadText("Texts/Greeting01");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "hello from openssl");
}

TEST(AssetLoadManager, CachesByPathAndLeavesHeldAssetsValid) {
    // The GitHash names carry the title's own key material as hex digits: 28 digits make the
    // 14-byte key piece and 32 make the 16-byte vector.
    InstallContent("Corvi", {{"Texts/Note.txt", "hello"},
                             {"GitHash/" + std::string(28, 'a'), ""},
                             {"GitHash/" + std::string(32, '7'), ""}});
    const auto first = LoadText("Texts/Note");
    ASSERT_TRUE(first);
    EXPECT_EQ(LoadText("Texts/NOTE"), first);
    EXPECT_EQ(LoadText("Corvi/Texts/note", true)->text, "hello");
    EXPECT_FALSE(AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>("Texts/Note"));
    const auto reloaded = LoadText("Texts/Note", false, true);
    // The first object is still held, so its address cannot be reused and a different pointer
    // proves a new object.
    EXPECT_NE(reloaded, first);

    AssetLoadManager::UnloadAll();
    EXPECT_EQ(reloaded->text, "hello");
    // The title's own keys went with its catalog.
    SelvikAssetCatalog::ParseFromJson("{}");
    const LogCapture log;
    EXPECT_FALSE(LoadText("Texts/Note"));
}

TEST(AssetLoadManager, LogsWhatCannotBeLoadedAndStaysInsideTheTitle) {
    InstallContent("Lumen", {{"Secret.txt", "x"}});
    InstallContent("Corvi", {{"Texts/Note.txt", "hello"}, {"Info/Broken.yaml", "unknown: 1"}});
    WriteFileAtomically(Stored("Corvi/Texts", "cut"), "123");
    // The file before this is 3 bytes, which is no whole number of 16-byte cipher blocks; this one
    // decrypts well, but to text that is no zip archive.
    WriteFileAtomically(Stored("Corvi/Texts", "nozip"), LocationFilter({}, {}).Encrypt("nozip", "plain"));
    const LogCapture log;
    // The folder part is matched by case, so texts/Note fails although Texts/NOTE would load.
    // ../Lumen/Secret names a file that is installed, so its refusal is not mere absence.
    for (const char* path :
         {"texts/Note", "Texts/Missing", "Texts/Cut", "Texts/NoZip", "../Lumen/Secret", "/Texts/Note"}) {
        const auto linesBefore = log.Lines().size();
        EXPECT_FALSE(LoadText(path)) << path;
        EXPECT_GT(log.Lines().size(), linesBefore) << path;
    }
    EXPECT_FALSE(AssetLoadManager::LoadSelvikAssetFromAssetBundle<PlayableInfo>("Info/Broken"));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("Failed to load AssetBundle!: texts/nozip")));
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("Broken.yaml:1")));
    EXPECT_FALSE(AssetLoadManager::Exists("../Lumen/Secret"));

    AssetStore::BuiltIn().Mount(FilesInMemory({{"Default.txt", "default"}}));
    // The downloaded bundle wins when it exists; the built-in Default, found at the root of the
    // mounted assets, serves Texts/Other.
    EXPECT_EQ(AssetLoadManager::LoadAssetBundleOrDefaultObject<TextAsset>("Texts/Note", "Default")->text, "hello");
    EXPECT_EQ(AssetLoadManager::LoadAssetBundleOrDefaultObject<TextAsset>("Texts/Other", "Default")->text, "default");
}

TEST(AssetLoadManager, KeepsAVenueLoadableForTheWholeRun) {
    InstallContent("Corvi", {{"Scenes/Hall.bundle/Hall.yaml", "children: [{template: Door}]"},
                             {"Scenes/Hall.bundle/Door.yaml", "{}"}});
    EXPECT_THROW(AssetLoadManager::LoadSceneFromAssetBundle("Cellar"), AssetError);
    EXPECT_EQ(AssetLoadManager::LoadSceneFromAssetBundle("Hall"), "Hall");

    AssetLoadManager::UnloadAll();
    AssetDownloadManager::ClearCache();
    // The bundle's file is gone after ClearCache, so this passes because the first load keeps the
    // venue for later ones.
    EXPECT_EQ(AssetLoadManager::LoadSceneFromAssetBundle("Hall"), "Hall");
    EXPECT_EQ(Scenes::LoadNow("Hall", Scenes::Mode::Added).Roots().at(0)->Name(), "Door");
}

TEST(ContentLoaders, RememberATitleOnlyOnceItsTablesHaveLoaded) {
    InstallContent("Corvi", {{"Data/TSV/live.tsv", "a\nb\n1\t101"}});
    const auto corvi = SelvikAssetCatalog::Catalog;
    const auto first = Live::Find(1);
    AssetLoadManager::LoadModel();
    EXPECT_EQ(Live::Find(1), first);

    InstallContent("Lumen", {{"Data/TSV/live.tsv", "a\nb\n1\t202"}});
    EXPECT_EQ(Live::Find(1)->contentCode, 202);
    // As when another title is downloaded ahead of time.
    IPDefine::ChangeCurrentIPName("corvi");
    // The title is Corvi but the catalog is still Lumen's, so this load cannot bring in Corvi's
    // table. Had it marked Corvi as loaded, the next LoadModel would be skipped and record 1 would
    // stay at 202.
    AssetLoadManager::LoadModel();
    SelvikAssetCatalog::Catalog = corvi;
    AssetLoadManager::LoadModel();
    EXPECT_EQ(Live::Find(1)->contentCode, 101);
}

TEST(ContentLoaders, ServeCamerasSpectraTexturesAndVideos) {
    InstallContent("Corvi", {{"ScriptableObjects/CameraParams/Hall.yaml", "sceneName: Hall"},
                             {"ScriptableObjects/CameraParams/Lounge.yaml", "sceneName: Lounge"},
                             {"Spectrum/Song.txt", R"({"target": [1000000, 500000]})"},
                             {"Skins/Akari.yaml", "settings: [4, 2]"},
                             {"Videos/Intro.mp4", "video"}});
    AssetLoadManager::RegisterDelegates<Cameras, Textures>();
    using namespace CoreShareAssetLoader;
    const LogCapture log;
    for (const char* name : {"Hall", "Lounge"}) EXPECT_EQ(LoadCameraParams<Cameras>(name)->sceneName, name);
    EXPECT_TRUE(LoadCameraParams<Cameras>("Cellar"));
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("Unknown SceneName = Cellar")));

    // The integers are millionths: 500000 becomes 0.5. The name needs its extension here, so Song
    // alone finds nothing.
    EXPECT_THAT(LoadSpectrum("Song.txt"), Optional(ElementsAre(1.0f, 0.5f)));
    EXPECT_FALSE(LoadSpectrum("Song"));
    EXPECT_THAT(LoadAvatarMaterials<Textures>("Corvi/Skins/Akari"), Optional(ElementsAre(4, 2)));
    EXPECT_FALSE(LoadAvatarMaterials<Textures>("Corvi/Skins/Luna"));
    // A video's base name is scrambled but .mp4 follows it unscrambled, unlike bundles, whose
    // stored name has no extension.
    EXPECT_EQ(GetVideoURL("Intro.mp4"), Stored("Corvi/Videos", "Intro").string() + ".mp4");
}

TEST(ContentLoaders, ReadTheBuiltInAssetsWithoutHooks) {
    const LogCapture log;
    CoreShareAssetLoader::LoadModel();
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("Required tsv files not found: Corvi/Data/TSV/")));
    AssetStore::BuiltIn().Mount(FilesInMemory({{"Corvi/Data/TSV/talk.tsv", "a\nb\n1\t201"}}));
    CoreShareAssetLoader::LoadModel(true);
    EXPECT_TRUE(Talk::FindByContentCode(201));
}

}  // namespace
}  // namespace selvik
