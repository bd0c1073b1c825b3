/*
 * Opens the popup that offers a welcome live in 2D or in VR, and follows a choice through the
 * download into the scene or back to the popup. The fixture installs content for one title, serves
 * its catalog from a scripted server and provides a small scene in place of the real one. The
 * tests then look at the traces a choice leaves: the watched ids, the current title, the active
 * scene, the log and the requests. A failure must leave the watched ids empty and the popup open.
 */
#include "shell/welcome/enter_welcome_live_popup.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/app/application_util.h"
#include "core/content/catalog.h"
#include "core/content/ip_define.h"
#include "core/download/asset_download_manager.h"
#include "core/download/download_assets_popup.h"
#include "core/popups/popup_director.h"
#include "platform/base/files.h"
#include "platform/device/settings.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "shell/entering/enter_event_popup.h"
#include "shell/welcome/welcome_live_cache.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/log_capture.h"
#include "support/scene_files.h"
#include "support/scripted_server.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char TWO_D[] = "2Dで見る";
constexpr char VR[] = "VRで見る";

/// The content comes from a catalog server of the test's own, and is all there, so that its download ends at once.
class EnterWelcomeLiveThread : public ServiceTest {
protected:
    EnterWelcomeLiveThread() {
        RegisterLayers();
        // The fixture is built anew for each test, while the registry may still hold the type from
        // an earlier one, so it is added just once.
        if (!ComponentRegistry::Find("WelcomeLiveSceneController"))
            ComponentRegistry::Add<WelcomeLiveSceneController>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        ApplicationInitializer::InstantiateObject("Loading/LoadingDirector");
        // The provider captures the fixture and reads its scene files when the scene is loaded, so
        // it can be used only while the fixture lives.
        Scenes::Provide(LiveMainSceneDefine::Name::WelcomeLive,
                        [this] { return scenes.Load<Template>("Scenes/WelcomeLive"); });
        // As a download leaves it: every file with its checksum beside it, and the catalog on the server.
        InstallContent("corvi", {{"Data/TSV/scene.tsv", "id\tlabel\tfileName\nint\ttext\ttext\n"}});
        for (const auto& item : SelvikAssetCatalog::Catalog->assets)
            WriteFileAtomically(AssetDownloadManager::GetMd5Path(item), item.checksum);
        // Read back after the content is installed, so that the server hands out the same catalog
        // that the local files were made from.
        const auto catalog = ReadFile(AssetDownloadManager::DownloadBasePath() / "catalog.json").value();
        catalogs.On(fmt::format("/catalog/corvi-android/selvik/public/{}", CoreShareUtil::GetLiveVersion()),
                    {.body = catalog});
        Settings::Current().catalogBaseUrl = catalogs.Url();
        // Starts on another title than the one the tests enter, so a switch to corvi, or its
        // absence, can be seen.
        IPDefine::ChangeCurrentIPName("lumen");
    }

    /// As a welcome row's Enter button opens it. Waits until the choices take taps.
    void Open(EnterWelcomeLivePopupPresenter::Param param) {
        PopupDirector::Instance().CreatePopup<EnterWelcomeLivePopupPresenter>(std::move(param));
        // Being on the screen is not enough: a tap sent before the button takes taps could be
        // lost.
        user.WaitUntil("the choices", [&] { return user.CanTap(TWO_D); });
    }

    SceneFiles scenes{{{"Scenes/WelcomeLive.yaml", "children: [{name: Controller, WelcomeLiveSceneController: {}}]"}}};
    ScriptedServer catalogs;
    Driver user{"shell/welcome"};
};

// One way into the live: which button is tapped, which page it was opened from, and the part of
// the log line that has to tell both.
struct Entry {
    const char* name;
    const char* choice;
    bool fromRegistryScene;
    const char* log;
};

// GoogleTest calls this to print a parameter, so a failure names the row instead of dumping its
// bytes.
void PrintTo(const Entry& row, std::ostream* out) { *out << row.name; }

class EnteringWelcomeLiveThread : public EnterWelcomeLiveThread, public WithParamInterface<Entry> {};

TEST_P(EnteringWelcomeLiveThread, RecordsTheLiveAndHandsTheChoiceToTheWelcomeLiveScene) {
    const auto& row = GetParam();
    // Begins before the popup opens, so that the line about the hand-over falls within the
    // capture.
    const LogCapture log;
    Open({7, "corvi", row.fromRegistryScene});
    user.Save(fmt::format("choices-{}", row.name));
    user.Tap(row.choice);
    user.WaitUntil("the welcome live scene", [] { return Scenes::Active().Name() == "WelcomeLive"; });

    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), ElementsAre(7));
    // The fixture began on lumen, so this shows that the choice switched the title.
    EXPECT_EQ(IPDefine::GetIPName(), "corvi");
    EXPECT_THAT(Scenes::All(), SizeIs(1)) << "it is loaded alone";
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
    EXPECT_THAT(log.Lines(), Contains(HasSubstr(row.log)));
    // The scene is already active while the cover is still up, so its removal is waited for
    // separately.
    user.WaitUntil("the black cover to lift", [] { return !FindObject("LoadingBlack"); });
}

// The row's name becomes part of the test's name, where GoogleTest takes only letters, digits and
// underscores. It also names the saved picture.
INSTANTIATE_TEST_SUITE_P(, EnteringWelcomeLiveThread,
                         Values(Entry{"VrFromTheTickets", VR, false, "welcome live 7 in VR from the ticket page"},
                                Entry{"TwoDBeforeLogin", TWO_D, true,
                                      "welcome live 7 in 2D from the registry-select scene"}),
                         [](const auto& row) { return std::string(row.param.name); });

/// A download that is given up leaves the choice open, and the live does not count as watched.
TEST_F(EnterWelcomeLiveThread, KeepsTheChoiceOpenAndRecordsNothingAfterAFailedDownload) {
    // The scripted server was given an answer for the corvi catalog only, so the download for
    // aurora cannot get its catalog.
    Open({7, "aurora", false});
    user.Tap(TWO_D);
    user.WaitUntil("the download's failure", [&] { return user.SeesTextContaining("接続に失敗しました"); });
    user.Tap("キャンセル");
    user.WaitUntil("the download to close", [] { return !FindComponent<DownloadAssetsPopup>(); });
    // Gives a late change of scene or a closing popup time to show before the checks that neither
    // happened.
    StepSeconds(0.5);
    EXPECT_TRUE(FindComponent<EnterEventPopup>());
    EXPECT_TRUE(user.CanTap(VR));
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), IsEmpty());
    EXPECT_NE(Scenes::Active().Name(), "WelcomeLive");

    user.Tap("Close");
    user.WaitUntil("the popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
}

/// The title names the folder of the content, so one from the master that is no plain title is not followed.
TEST_F(EnterWelcomeLiveThread, RefusesATitleThatIsNoContentTitle) {
    // Joined to a folder, this title would climb out of it to a neighbour named corvi.
    Open({7, "../corvi", false});
    user.Tap(TWO_D);
    user.WaitFor("エラーが発生しました。");
    user.Tap("OK");
    user.WaitUntilGone("エラーが発生しました。");
    EXPECT_TRUE(FindComponent<EnterEventPopup>());
    // The title is refused before anything is done with it: the current one stays, no request
    // reaches the server and nothing is recorded as watched.
    EXPECT_EQ(IPDefine::GetIPName(), "lumen");
    EXPECT_THAT(catalogs.Requests(), IsEmpty());
    EXPECT_THAT(WelcomeLiveCache::LoadShownLiveIds(), IsEmpty());
}

}  // namespace
}  // namespace selvik
