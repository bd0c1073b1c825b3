/*
 * Runs the asset download's popup against a test server that fails, stalls or malforms its
 * answers. Each test starts the app, opens the popup and answers its dialogs by taps, while the
 * popup's callback collects the outcomes that ExpectEnd later takes out. What was fetched is
 * judged by the server's list of requests, which the first test clears between runs so that each
 * run is counted alone.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "core/download/asset_download_manager.h"
#include "core/download/download_assets_popup.h"
#include "core/master/event_records.h"
#include "core/popups/popup_director.h"
#include "core/sound/sound_manager.h"
#include "platform/base/files.h"
#include "support/app.h"
#include "support/fake_device.h"

namespace selvik {
namespace {

using namespace testing;
namespace fs = std::filesystem;
using Type = DownloadAssetsParam::DownloadType;

struct DownloadJourney : Test {
    void Start(std::string journey) { app.emplace(std::move(journey)).StartIdle(); }

    /// As the ticket page does it.
    void Download(Type type = Type::Normal) {
        // Records the outcome before it closes the popup, so once the popup is gone the result is
        // there to check.
        const auto onFinished = [this](bool isComplete) {
            outcomes.push_back(isComplete);
            PopupDirector::Instance().DestroyPopup();
        };
        PopupDirector::Instance().CreatePopup<DownloadAssetsPopupPresenter>(
            DownloadAssetsParam{type, "corvi", onFinished});
    }
    void ExpectDialog(const std::string& text, std::string_view picture) {
        app->WaitUntil(text, [&] { return app->SeesTextContaining(text); });
        StepSeconds(0.25);
        app->Save(picture);
    }
    void ExpectEnd(bool isComplete) {
        app->WaitUntil("every popup to go", [] { return !FindComponent<BasePopup>() && !FindObject("Blocker"); });
        // Taking the list out leaves it empty for the next download. Exactly one outcome may have
        // come since the last call, so a callback that ran twice fails here.
        EXPECT_THAT(std::exchange(outcomes, {}), ElementsAre(isComplete));
    }
    // Asks which clip a source holds, not whether it is playing, so a sound that has already ended
    // still counts.
    static bool HasPlayed(std::string_view sound) {
        return std::ranges::any_of(FindComponents<SoundSource>(),
                                   [&](auto* source) { return source->Clip() && source->Clip()->Name() == sound; });
    }
    /// The data folder and the one above it, by path.
    static std::map<fs::path, std::optional<std::string>> FilesAroundTheCache() {
        std::map<fs::path, std::optional<std::string>> files;
        const auto cache = AssetDownloadManager::DownloadBasePath();
        for (const auto& entry : fs::recursive_directory_iterator(cache.parent_path().parent_path()))
            if (entry.is_regular_file()) files[entry.path()] = ReadFile(entry.path());
        // The added slash limits this to files inside the cache; a sibling whose name merely
        // begins like the cache's stays in the comparison.
        std::erase_if(files, [&](const auto& file) { return file.first.string().starts_with(cache.string() + "/"); });
        // The graphics driver's own.
        std::erase_if(files,
                      [](const auto& file) { return file.first.string().find("shader_cache") != std::string::npos; });
        return files;
    }

    std::vector<bool> outcomes;
    // Declared after the outcomes and so destroyed before them: the callback's list outlives the
    // app.
    std::optional<App> app;
};

TEST_F(DownloadJourney, SurvivesAFailureAndFetchesNothingTwice) {
    Start("download");
    auto& server = app->server;
    // The first content request gets through and the second is answered with 500, hence the two
    // paths seen below.
    server.Fail({"/content/*", 1, 1}, 500);
    Download();
    ExpectDialog("データのダウンロードを開始します", "size");
    EXPECT_THAT(app->VisibleTexts(), Contains(ContainsRegex("\n[0-9]+\\.[0-9][0-9]MB$")));
    EXPECT_THAT(server.Requests("/content/*"), IsEmpty());

    app->Tap("OK");
    ExpectDialog("ダウンロードに失敗しました\n通信環境をご確認のうえ再度お試しください", "failure");
    EXPECT_TRUE(HasPlayed("SE_DL_ERROR"));
    const auto firstTry = server.RequestedPaths("/content/*");
    ASSERT_EQ(firstTry.size(), 2u);

    // One file was kept from the first try, so the retry has one fewer to fetch.
    const auto missing = SelvikAssetCatalog::Catalog->assets.size() - 1;
    server.ClearRequests();
    server.Stall({"/content/*", 1, 9});
    app->Tap("再試行");
    app->Tap("OK");
    app->WaitFor(fmt::format("データをダウンロード中です\n10/{}\n", missing));
    const auto& bar = *app->WaitFor("Panel/Bar").GetComponent<Image>();
    // Nine files are done and the tenth is held partway. With 30 missing, the text says 10/30
    // while the bar stands just above 9/30 = 0.3.
    app->WaitUntil("the bar", [&] { return bar.Fill() > 9.0f / missing && server.StalledCount() == 1; });
    StepSeconds(0.25);
    EXPECT_NEAR(bar.Fill(), 9.0f / missing, 0.017f);
    app->Save("progress");
    EXPECT_THAT(Live::Records(), IsEmpty());

    server.Release();
    ExpectEnd(true);
    EXPECT_TRUE(HasPlayed("SE_DL_OAD_OK_2"));
    EXPECT_THAT(server.RequestedPaths("/content/*"),
                AllOf(SizeIs(missing), Contains(firstTry[1]), Not(Contains(firstTry[0]))));
    EXPECT_TRUE(Live::FindByContentCode(101));

    server.ClearRequests();
    Download();
    app->WaitUntil("the second run", [&] { return !outcomes.empty(); });
    ExpectEnd(true);
    EXPECT_THAT(server.RequestedPaths(), ElementsAre(StartsWith("/catalog/")));
}

TEST_F(DownloadJourney, EndsInADialogOnAFullDiskOrAHostileCatalog) {
    Start("download-refused");
    auto& server = app->server;
    // This is where "../mine" leads from the cache folder. It is written before the snapshot, so
    // an overwrite would show.
    WriteFileAtomically(AssetDownloadManager::DownloadBasePath().parent_path() / "mine", "mine");
    const auto before = FilesAroundTheCache();

    FakeDevice::Current().freeMegabytes = 1;
    server.Malform("/catalog/*", "/assets/0/filesize", R"("300000000")");
    Download();
    ExpectDialog("MB不足しています", "full-disk");

    // With ample space the disk check no longer stops the run, and the path in the catalog is what
    // gets refused.
    FakeDevice::Current().freeMegabytes = 10'000;
    server.Malform("/catalog/*", "/assets/0/filepath", R"("../mine")");
    app->Tap("再試行");
    ExpectDialog("接続に失敗しました\n通信環境をご確認のうえ再度お試しください", "hostile-catalog");
    app->Tap("キャンセル");
    ExpectEnd(false);

    Download(Type::PreDownload);
    ExpectDialog("最新データをダウンロードしますか?", "ahead-of-time");
    app->Tap("キャンセル");
    ExpectEnd(false);

    // Covers all three attempts, since the requests are not cleared in between.
    EXPECT_THAT(server.Requests("/content/*"), IsEmpty());
    EXPECT_EQ(FilesAroundTheCache(), before);
}

}  // namespace
}  // namespace selvik
