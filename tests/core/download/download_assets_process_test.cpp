/*
 * Runs the whole download process against a development server and a fake view: catalog,
 * confirmation, files, cleaning up and loading of the model, with failures injected at each stage.
 * The view records dialogs, buttons, messages and outcomes, and the tests drive it by pressing
 * buttons. Process and tests share SelvikAssetCatalog::Catalog and the saved versions, so several
 * tests check what these hold after a failure or an interruption.
 */
#include <gmock/gmock.h>

#include "core/content/asset_load_manager.h"
#include "core/download/asset_download_manager.h"
#include "core/download/download_asset_version_cache.h"
#include "core/download/fake_download_view.h"
#include "core/download/global_master_downloader.h"
#include "core/master/event_records.h"
#include "platform/base/files.h"
#include "platform/device/settings.h"
#include "support/dev_server.h"
#include "support/fake_device.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using namespace testing;

// Shown when no usable catalog could be had; DOWNLOAD_FAILED is for a listed file that could not
// be fetched or stored.
constexpr char CONNECTION_FAILED[] = "接続に失敗しました\n通信環境をご確認のうえ再度お試しください";
constexpr char DOWNLOAD_FAILED[] = "ダウンロードに失敗しました\n通信環境をご確認のうえ再度お試しください";

struct ContentDownload : Test {
    ContentDownload() {
        // The settings come from the server's file, so they must be in place before Initialize and
        // before a view starts a download.
        Settings::Current() = Settings::Load(server.SettingsFile());
        AssetLoadManager::Initialize();
    }

    /// The next catalog lists one real file under that path and size.
    void ListOnly(const std::string& filepath, const std::string& filesize) {
        server.Malform("/catalog/*", "",
                       fmt::format(R"({{"assets": [{{"filepath": "{}", "filesize": "{}", "downloadUrl": "{}"}}]}})",
                                   filepath, filesize, server.Url() + "/startup"));
    }

    DevServer server;
    LogCapture log;
};

TEST_F(ContentDownload, RetriesOnlyWhatIsMissingAndThenFetchesOnlyTheCatalog) {
    // The first file arrives and the second gets HTTP 500. Progress therefore stops at 1 of count,
    // no version is saved, and the retry asks for just count - 1 files.
    server.Fail({"/content/*", 1, 1}, 500);
    FakeDownloadView view("corvi");
    const auto catalog = SelvikAssetCatalog::Catalog;
    const auto count = catalog->assets.size();
    EXPECT_EQ(server.Requests().at(0).target, "/catalog/corvi-android/selvik%2fpublic/1.3.0");
    EXPECT_THAT(view.dialog, StartsWith("データのダウンロードを開始します\n"));
    EXPECT_THAT(view.buttons, ElementsAre(Key("OK")));
    EXPECT_FALSE(view.isBarShown);

    view.PressAndWait("OK");
    EXPECT_EQ(view.dialog, DOWNLOAD_FAILED);
    EXPECT_THAT(view.messages,
                ElementsAre("データをダウンロード中です", fmt::format("データをダウンロード中です\n1/{}\n", count), _,
                            "ダウンロードに失敗しました\nHTTP 500"));
    EXPECT_THAT(view.progress, ElementsAre(0, FloatEq(1.0f / count)));
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("corvi"), "");

    server.ClearRequests();
    view.PressAndWait("retry");
    view.PressAndWait("OK");
    EXPECT_THAT(view.outcomes, ElementsAre(true));
    EXPECT_EQ(server.Requests("/content/*").size(), count - 1);
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("corvi"), catalog->version);
    EXPECT_TRUE(Live::FindByContentCode(101)->Scene());

    server.ClearRequests();
    // With the saved version gone, the files on disk alone decide: they are all current, so the
    // process ends without a dialog and saves the version again.
    DownloadAssetVersionCache::ClearAllVersions();
    const FakeDownloadView again("corvi");
    EXPECT_THAT(again.outcomes, ElementsAre(true));
    EXPECT_THAT(server.RequestedPaths(), ElementsAre(StartsWith("/catalog/")));
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("corvi"), catalog->version);
}

TEST_F(ContentDownload, KeepsItsCatalogWhenAnotherIsSyncedMeanwhile) {
    FakeDownloadView view("corvi");
    const auto own = SelvikAssetCatalog::Catalog;
    // Another title's catalog replaces the shared one while the dialog is open; the process has to
    // go on with its own and put it back.
    ASSERT_TRUE(RunToEnd(AssetDownloadManager::SyncSelvikAssetsCatalog("lumen")).Success());
    view.PressAndWait("OK");
    EXPECT_EQ(SelvikAssetCatalog::Catalog, own);
    EXPECT_EQ(DownloadAssetVersionCache::GetVersion("corvi"), own->version);
    EXPECT_TRUE(Greeting::FindByContentCode(102));
}

TEST_F(ContentDownload, NamesTheSizeAndTheRoomThatIsLacking) {
    FakeDevice::Current().freeMegabytes = 2;
    // The device has 2 MB free, that is 2097152 bytes. 3145728 bytes are 3 MB, so 1 MB is lacking;
    // 2202010 bytes are 104858 too many, shown as 0.1. Exactly 2097152 fits, so its size is shown
    // instead. One byte is shown as 0.01 and not 0.00, while 131072 bytes, 0.125 MB, become 0.12.
    for (const auto& [bytes, text] : {std::pair("3145728", "\n1MB不足"),
                                      {"2202010", "\n0.1MB不足"},
                                      {"1", "\n0.01MB"},
                                      {"2097152", "\n2.00MB"},
                                      {"131072", "\n0.12MB"}}) {
        ListOnly("Corvi/file", bytes);
        FakeDownloadView view("corvi", DownloadAssetsParam::DownloadType::PreDownload);
        EXPECT_THAT(view.dialog, HasSubstr(text));
        view.PressAndWait("cancel");
        EXPECT_THAT(view.outcomes, ElementsAre(false));
    }
    ListOnly("Corvi/file", "1234567");
    FakeDownloadView view("corvi", DownloadAssetsParam::DownloadType::PreDownload);
    view.PressAndWait("OK");
    EXPECT_EQ(view.fileProgress, "1,234,567 / 1,234,567");
}

TEST_F(ContentDownload, EndsInTheRetryDialogWhateverGoesWrong) {
    const auto base = AssetDownloadManager::DownloadBasePath();
    WriteFileAtomically(base / "../mine", "mine");
    for (const char* title : {"unknown", "../corvi"}) EXPECT_EQ(FakeDownloadView(title).dialog, CONNECTION_FAILED);
    // One path that leaves the download folder makes the whole catalog fail to parse, so no
    // catalog is set and the file outside stays as it was.
    ListOnly("../mine", "1");
    EXPECT_EQ(FakeDownloadView("corvi").dialog, CONNECTION_FAILED);
    EXPECT_THAT(log.Lines(), Contains(EndsWith("カタログJSONのパースに失敗しました")));
    EXPECT_FALSE(SelvikAssetCatalog::Catalog);
    EXPECT_EQ(ReadFile(base / "../mine"), "mine");

    // A plain file at this place keeps the title's folder from being created, so the error comes
    // from storing and not from the network.
    WriteFileAtomically(base / "Corvi", "a file where the folder belongs");
    FakeDownloadView view("corvi");
    view.PressAndWait("OK");
    EXPECT_EQ(view.dialog, DOWNLOAD_FAILED);
    Settings::Current().contentNameKey = "";
    view.PressAndWait("retry");
    EXPECT_THAT(view.messages.back(), HasSubstr("contentNameKey"));
    view.PressAndWait("cancel");
    EXPECT_THAT(view.outcomes, ElementsAre(false));
}

TEST_F(ContentDownload, StopsWithItsProcess) {
    server.Stall("/content/*");
    FakeDownloadView view("corvi");
    view.Press("OK");
    // Waits until a request really hangs on the server; otherwise the process might be destroyed
    // before its download began.
    ASSERT_TRUE(StepUntil([&] { return server.StalledCount() == 1; }));
    view.process.reset();
    // Destroying the process must also drop its open request, and without reporting an outcome or
    // logging an error.
    EXPECT_TRUE(StepUntil([&] { return server.StalledCount() == 0; }));
    EXPECT_THAT(view.outcomes, IsEmpty());
    EXPECT_THAT(log.Lines(), IsEmpty());
}

TEST_F(ContentDownload, OfTheWelcomeLivesKeepsTheLastListAfterAFailure) {
    const auto download = [] { return RunToEnd(GlobalMasterDownloader::DownloadWelcomeLiveMaster()); };
    EXPECT_EQ(download().content, AssetState::Downloaded);
    const auto live = WelcomeLiveOutgame::Find(1);
    ASSERT_TRUE(live);
    EXPECT_EQ(live->ip, "corvi");
    EXPECT_THAT(live->coverImageUrl, StartsWith(server.Url() + "/pictures/"));

    const auto noCatalog = "Catalog Download Error->" + server.Url() + "/catalog/common/release%2Fpublic/1.3.0";
    server.Fail("/catalog/*", 503);
    EXPECT_THAT(download(), FieldsAre(noCatalog, AssetState::DownloadError));
    // The catalog does arrive now but lists no table of welcome lives, which is reported in the
    // same way as a catalog that failed.
    ListOnly("Data/Other/table", "1");
    EXPECT_THAT(download(), FieldsAre(noCatalog, AssetState::DownloadError));
    server.Cut("/common/*");
    EXPECT_THAT(download(), FieldsAre(StartsWith("Asset Download Error->http"), AssetState::DownloadError));
    // The pointer is the one from the first download, so none of the three failures replaced or
    // emptied the list.
    EXPECT_THAT(WelcomeLiveOutgame::Records(), Contains(live));
}

TEST_F(ContentDownload, FindsTheRegistryMovieInTheOtherCommonCatalog) {
    using namespace AssetDownloadManager;
    ASSERT_TRUE(RunToEnd(SyncSelvikAssetsCatalogWithURL(CatalogURL("common", "production%2Fpublic"))).Success());
    // The first item is a small text that holds the movie's address, not the movie itself.
    EXPECT_EQ(server.Get(SelvikAssetCatalog::Catalog->GetFirstItem()->downloadUrl).body,
              server.Url() + "/movies/registry.mp4");
    // A bare slash splits the release name into two path parts, which the server does not know, so
    // CatalogURL must be given %2F.
    const auto unescaped = CatalogURL("common", "production/public");
    EXPECT_EQ(RunToEnd(SyncSelvikAssetsCatalogWithURL(unescaped)).error, "url: " + unescaped + "\nerror: HTTP 404");
}

}  // namespace
}  // namespace selvik
