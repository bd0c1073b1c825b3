/*
 * Drives the developer scene that enters a live in a chosen view mode, tapping its buttons and
 * checking what the venue is handed or which problem the user is told. The fixture puts tables and
 * a catalogue in place, opens the scene and waits until it takes taps. When the lookups succeed, a
 * tap leads to the venue scene, where a recorder in place of the audience's room set-up stores the
 * option and the role in file-level variables. Those variables link the scene to the assertions,
 * so they have to be cleared before another entry is awaited.
 */
#include "live/dev_options/viewing_method_scene.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/app/application_util.h"
#include "core/content/catalog.h"
#include "core/content/ip_define.h"
#include "core/download/asset_download_manager.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/dev_options/sr_options.h"
#include "live/roles/role_audience_initializer.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "platform/base/files.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/memory_room.h"
#include "support/scripted_server.h"
#include "support/with_layers.h"
#include "timeline/event_scene/live_scene_controller.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char PLANE[] = "平面";
constexpr char MONO_EYE[] = "単眼";
constexpr char BOTH_EYES[] = "両眼";

// Outlives a single test, so the fixture's constructor empties it. Non-null means that a venue's
// room set-up has run since the last reset.
std::shared_ptr<InGameOption> handedOver;
// Has meaning only while handedOver is set. The fixture does not put it back to -1, so an older
// index may still be here.
int handedOverRole = -1;

// Takes the place of the room set-up in the venue scene. It notes its input and finishes at once,
// so these tests need no room connection.
class RoomSetupRecorder final : public Component, public IRoomSetupper {
public:
    Task<> Initialize(IParam param) override {
        // The role is stored before the option, because the tests wait on handedOver and may read
        // the role as soon as that is set.
        handedOverRole = RoleManager::Instance().CurrentIndex;
        handedOver = param.Get<LiveSceneParam>().InGameOption;
        co_return;
    }
};

// Answers for RoleAudience alone. A venue entered in that role therefore gets the recorder, while
// the greeting role keeps its real initializer.
class RecordingInitializer final : public RoleInitializer {
public:
    Task<> Initialize() override { co_return; }
    bool IsMatchedType(const std::type_info& roleType) const override { return roleType == typeid(RoleAudience); }
    IRoomSetupper& CreateRoomSetupper() override {
        return SceneObject::Create("RoomSetupper").AddComponent<RoomSetupRecorder>();
    }
};

// Joins the header and the rows with line ends, then turns each bar into a tab, so no cell may
// hold a bar itself. The columns argument carries two lines, names and types. The row "1|101|1|"
// becomes four cells, the last one empty, which leaves the optional set list without a value.
std::string Table(const char* columns, std::initializer_list<const char*> rows) {
    std::string table = fmt::format("{}\n", columns);
    for (const char* row : rows) table += fmt::format("{}\n", row);
    std::ranges::replace(table, '|', '\t');
    return table;
}

/// Live 101 plays in the hall, with a set list; live 103 names a scene that is not there.
packer::FileSet Title() {
    packer::FileSet files;
    files["Scenes/Hall.bundle/Hall.yaml"] = "children: [{name: Stage}]";
    files["ScriptableObjects/CameraParams/Hall.yaml"] = "{sceneName: Hall, isEnableMobAudience: false}";
    files["Data/TSV/scene.tsv"] = Table("id|label|fileName\nint|text|text", {"1|ホール|Hall"});
    // Content code 103 points at scene 9, while the scene table has id 1 alone. Code 555, used
    // further down, has no row at all, which gives the tests two different lookup failures.
    files["Data/TSV/live.tsv"] =
        Table("id|contentCode|sceneId|setListGroupCode\nint|int|int|int?", {"1|101|1|", "3|103|9|"});
    files["Data/TSV/greeting.tsv"] = Table("id|contentCode|sceneId|setListGroupCode\nint|int|int|int?", {});
    files["Data/TSV/talk.tsv"] = Table("id|contentCode|sceneId|setListGroupCode\nint|int|int|int?", {});
    return files;
}

/// The developer options point at the corvi title, whose content is in place, so that its download ends at once.
class ViewingMethod : public WithLayers {
protected:
    ViewingMethod() {
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        ApplicationInitializer::InstantiateObject("Loading/LoadingDirector");
        auto& roles = RoleManager::Instance();
        // The factories are handed over before a role is chosen, since the lines below ask for the
        // initializer that belongs to the current role.
        roles.Initialize({[] { return std::make_unique<RoleGreetingAudienceInitializer>(); },
                          [] { return std::make_unique<RecordingInitializer>(); }});
        // The greeting role is made current just long enough to fetch its initializer, which the
        // role tests inspect. The switch to RoleAvatar afterwards gives a starting role that none
        // of the expectations name, so a role found later must have been set by the scene.
        roles.SetCurrentRole<RoleGreetingAudience>();
        greeting = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer());
        roles.SetCurrentRole<RoleAvatar>();
        handedOver.reset();

        InstallContent("corvi", Title());
        // Writes each asset's checksum to the path that the download manager names for it, which
        // is what makes the content count as already downloaded.
        for (const auto& item : SelvikAssetCatalog::Catalog->assets)
            WriteFileAtomically(AssetDownloadManager::GetMd5Path(item), item.checksum);
        // Reads back the catalogue that the installation left in the download folder, so the
        // server answers with the very same assets. This has to follow InstallContent, as value()
        // fails without the file.
        const auto catalog = ReadFile(AssetDownloadManager::DownloadBasePath() / "catalog.json").value();
        catalogs.On(fmt::format("/catalog/corvi-android/selvik/public/{}", CoreShareUtil::GetLiveVersion()),
                    {.body = catalog});
        // The address and the options are set before the scene opens, so it starts with them in
        // place.
        Settings::Current().catalogBaseUrl = catalogs.Url();
        SROptionRealTimeServer::Instance().SetIpName("corvi");
        SROptionRealTimeServer::Instance().SetContentCode(101);

        SROptionRealTimeServer::Instance().MoveToViewingMethodScene();
        user.WaitUntil("the scene to take taps", [&] { return user.CanTap(PLANE); });
    }

    // Finds a role's index by making the role current for a moment. If the current index is 2 and
    // the role has index 0, the exchange returns 0 and puts 2 back. As the old value is restored
    // before the return, a comparison with CurrentIndex holds whichever operand is evaluated
    // first.
    static int IndexOf(const std::type_info& role) {
        auto& roles = RoleManager::Instance();
        const int current = roles.CurrentIndex;
        roles.SetCurrentRole(role);
        return std::exchange(roles.CurrentIndex, current);
    }
    // Needs handedOver to be empty beforehand. Otherwise the wait would end at once on the option
    // of an earlier entry.
    void Enter(std::string_view mode) {
        user.Tap(mode);
        user.WaitUntil("the room set-up", [] { return handedOver != nullptr; }, 5);
    }
    // Expects the popup, closes it and makes sure that no venue was set up. It ends with the scene
    // ready for a further tap.
    void ExpectProblem(const std::string& text) {
        user.WaitFor(text);
        user.Tap("OK");
        user.WaitUntil("every popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
        EXPECT_FALSE(handedOver);
        // Once the button's lock after a tap is over.
        user.WaitUntil("the choice to be open again", [&] { return user.CanTap(PLANE); });
    }

    ScriptedServer catalogs;
    // Borrowed from the role manager, and valid only as long as that keeps this initializer.
    RoleGreetingAudienceInitializer* greeting = nullptr;
    Driver user{"live/dev_options"};
};

TEST_F(ViewingMethod, EntersTheLiveOfTheContentCodeOnTheLocalServer) {
    user.Save("viewing-method");
    SROptionRealTimeServer::Instance().SetLocalPlayerID(2001);
    SROptionRealTimeServer::Instance().SetRealTimeServerAddress("192.168.0.9");
    Enter(PLANE);

    EXPECT_EQ(Scenes::Active().Name(), "Hall");
    // No switch was tapped, so the plain audience role is expected.
    EXPECT_EQ(handedOverRole, IndexOf(typeid(RoleAudience)));
    const auto& option = *handedOver;
    EXPECT_EQ(option.VRType, VRType::Swipe);
    EXPECT_EQ(option.ContentCode, 101);
    // Scene 1 is the hall, reached from content code 101 through the sceneId column of the live
    // table.
    EXPECT_EQ(option.CurrentScene, Scene::Find(1));
    EXPECT_EQ(option.DefaultPosition, Vec3(0));
    EXPECT_EQ(option.DefaultRotation, Quat(1, 0, 0, 0));
    EXPECT_EQ(option.MotionType, MotionType::Zrk);
    EXPECT_EQ(option.PlayerID, 2001);
    EXPECT_EQ(option.ServerHost, "") << "the cache never answers an address";
    EXPECT_EQ(option.ServerPort, 21001);
    EXPECT_EQ(option.JoinRoomName, "2");
    EXPECT_FALSE(option.EventStatus) << "there is no service behind it";
    EXPECT_EQ(IPDefine::GetIPName(), "corvi");
    EXPECT_TRUE(Preferences::GetBool(std::string(CommonCacheConstants::KEY_PREFIX) + "MobilePrefsEnableLocalServer"));
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
    // The set-up is recorded while the cover may still be up, hence a wait here instead of a plain
    // check.
    user.WaitUntil("the black cover to lift", [] { return !FindObject("LoadingBlack"); });
}

TEST_F(ViewingMethod, EachButtonHasItsViewMode) {
    for (const auto& [button, mode] : {std::pair{MONO_EYE, VRType::SingleEye}, std::pair{BOTH_EYES, VRType::BothEye}}) {
        SCOPED_TRACE(button);
        Enter(button);
        EXPECT_EQ(handedOver->VRType, mode);
        // Clearing comes before the scene is opened again, so the next Enter waits for its own
        // option and the mode compared is not the one from the previous button.
        handedOver.reset();
        SROptionRealTimeServer::Instance().MoveToViewingMethodScene();
        user.WaitUntil("the scene again", [&] { return user.CanTap(PLANE); });
    }
}

struct Switches {
    const char* name;
    bool isGreeting;
    bool isTalk;
    // The mode expected after the tap, not the one set beforehand.
    GreetingMode mode;
};

// GoogleTest finds this by its name and signature and prints the row's name in failures instead of
// its raw bytes.
void PrintTo(const Switches& row, std::ostream* out) { *out << row.name; }

class ViewingMethodRoles : public ViewingMethod, public WithParamInterface<Switches> {};

/// A content code without a live keeps the role that the switches chose, and the user here.
TEST_P(ViewingMethodRoles, TheSwitchesChooseTheGreetingMode) {
    const auto& row = GetParam();
    // Starts from the mode that the row does not expect. A row that expects SendOff begins at
    // PrivateTalk, so the test passes only if the tap really writes the mode.
    greeting->CurrentGreetingMode =
        row.mode == GreetingMode::SendOff ? GreetingMode::PrivateTalk : GreetingMode::SendOff;
    if (row.isGreeting) user.Tap("お見送り会として入る");
    if (row.isTalk) user.Tap("個別トーク会として入る");
    SROptionRealTimeServer::Instance().SetContentCode(555);
    user.Tap(PLANE);
    // Checked straight after the tap and before the popup is dealt with: the role and mode are
    // already set although the lookup of 555 fails.
    EXPECT_EQ(RoleManager::Instance().CurrentIndex, IndexOf(typeid(RoleGreetingAudience)));
    EXPECT_EQ(greeting->CurrentGreetingMode, row.mode);
    ExpectProblem("ContentCode:555に紐づくLive情報が見つかりません\nContentCodeかcsvを見直してください");
}

// The first row settles the tie: with both switches on, the send-off wins over the private talk.
INSTANTIATE_TEST_SUITE_P(, ViewingMethodRoles,
                         Values(Switches{"BothOnIsTheSendOff", true, true, GreetingMode::SendOff},
                                Switches{"GreetingIsTheSendOff", true, false, GreetingMode::SendOff},
                                Switches{"TalkIsThePrivateTalk", false, true, GreetingMode::PrivateTalk}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(ViewingMethod, ALiveWithoutItsSceneIsToldAndLeavesTheUserHere) {
    SROptionRealTimeServer::Instance().SetContentCode(103);
    user.Tap(PLANE);
    // Waits here for the sake of the picture, which needs the popup still open. ExpectProblem then
    // finds the same text again and closes it.
    user.WaitFor("SceneId:9に合致するシーンが見つかりません\nContentCode:103を見直してください");
    user.Save("no-scene");
    ExpectProblem("SceneId:9に合致するシーンが見つかりません\nContentCode:103を見直してください");
    EXPECT_EQ(RoleManager::Instance().CurrentIndex, IndexOf(typeid(RoleAudience)));
}

TEST_F(ViewingMethod, AFailedDownloadLeavesTheUserHere) {
    // The scripted server was given an answer for the corvi catalogue alone, so the request for
    // this title cannot succeed.
    SROptionRealTimeServer::Instance().SetIpName("lumen");
    user.Tap(PLANE);
    user.WaitUntil("the download to give up", [] { return !PopupDirector::Instance().IsShowPopup(); }, 10);
    EXPECT_FALSE(handedOver);
}

/// Nothing answers on the developer's machine, since the options never give the event scene an address.
TEST_F(ViewingMethod, EndsInTheConnectionErrorAndGoesHome) {
    MemoryRoom localServer;
    localServer.answerHello = false;
    auto& shell = FakeShell::Create();
    // Replaces the recorder with the real audience initializer, so the venue truly tries to
    // connect. RoleAvatar is chosen again because the roles were set up anew.
    RoleManager::Instance().Initialize({[] { return std::make_unique<RoleAudienceInitializer>(); }});
    RoleManager::Instance().SetCurrentRole<RoleAvatar>();
    user.Tap(PLANE);
    user.WaitFor("サーバー接続に失敗しました。\n通信環境の設定をご確認ください。", 20);
    // The error alone sends the user nowhere; the way home starts with the tap on OK.
    EXPECT_THAT(shell.scenes, IsEmpty());
    user.Tap("OK");
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    // Ends the connection while localServer still exists, as that is a local which goes away when
    // the test returns.
    ZrkNetwork::DisconnectServer();
}

}  // namespace
}  // namespace selvik
