/*
 * Drives the popup in which a fan chooses how to watch an event, from opening it to the moment an
 * event scene or waiting room takes over. The fixture installs two content titles, serves their
 * catalogs from a second scripted server and registers a role initializer whose room set-up
 * records what it is given in handedOver. Tests shape the event and the queue on the server before
 * they open the popup, because opening fetches the status. Afterwards they read what was handed
 * over, or check that a refusal left role and visit untouched.
 */
#include "shell/entering/enter_event_popup.h"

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
#include "core/visit/in_game_option.h"
#include "live/dev_options/local_server_setting_cache.h"
#include "live/roles/role_greeting_audience_initializer.h"
#include "live/waiting/waiting_for_talk_order_scene.h"
#include "platform/base/files.h"
#include "platform/device/preferences.h"
#include "platform/device/settings.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/avatar/look/avatar_textures.h"
#include "presentation/viewer/camera_params.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "service/status/server_status_checker.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/log_capture.h"
#include "support/room_setup_recorder.h"
#include "support/scripted_server.h"
#include "support/service_test.h"
#include "support/usage_events.h"
#include "timeline/event_scene/live_scene_controller.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char TWO_D[] = "2Dで見る";
constexpr char VR[] = "VRで見る";
constexpr char ENDED[] = "イベントは終了いたしました\nまたのご来場をお待ちしております";
constexpr int LIVE_SLOT = sample::SlotId(sample::OPEN_LIVE);
constexpr int SEND_OFF_SLOT = sample::SlotId(sample::SEND_OFF_LIVE);
constexpr int TALK_SLOT = sample::SlotId(sample::TALK);

// Stands in for the start-up of both audience roles. Its Initialize() ends at once, and the set-up
// it creates is a recorder, so an entry stops there instead of running a live room.
class RecordingInitializer final : public RoleInitializer {
public:
    Task<> Initialize() override { co_return; }
    bool IsMatchedType(const std::type_info& roleType) const override {
        return roleType == typeid(RoleAudience) || roleType == typeid(RoleGreetingAudience);
    }
    IRoomSetupper& CreateRoomSetupper() override {
        return SceneObject::Create("RoomSetupper").AddComponent<RoomSetupRecorder>();
    }
};

// Builds a TSV text from a line of column names, a line of types and the rows. Cells are written
// with "|" for readability and turned into tabs at the end, so no cell may contain "|" itself.
// Without rows the table still has both head lines.
std::string Table(const char* columns, const char* types, std::initializer_list<const char*> rows) {
    std::string table = fmt::format("{}\n{}\n", columns, types);
    for (const char* row : rows) table += fmt::format("{}\n", row);
    std::ranges::replace(table, '|', '\t');
    return table;
}

// A row such as "1|101|1|" ends in a separator, which leaves the optional setListGroupCode empty.
// That is why the live test expects an option without a set list.
std::string Venues(std::initializer_list<const char*> rows) {
    return Table("id|contentCode|sceneId|setListGroupCode", "int|int|int|int?", rows);
}

/// A title whose venues are told apart by their scenes: corvi's live 101 and 102 play in the hall, the send-off of 102
/// in the foyer, and 103 names a scene that is not there; lumen's talk 201 is held in the booth after the lounge.
packer::FileSet Title(bool isCorvi) {
    packer::FileSet files;
    // Each venue needs two files: the bundle with the scene, and camera parameters that refer to
    // the scene by the same name.
    const auto venue = [&](const std::string& name) {
        files[fmt::format("Scenes/{0}.bundle/{0}.yaml", name)] = "children: [{name: Stage}]";
        files[fmt::format("ScriptableObjects/CameraParams/{}.yaml", name)] =
            fmt::format("{{sceneName: {}, isEnableMobAudience: false}}", name);
    };
    const char* scenes = "id|label|fileName";
    const char* sceneTypes = "int|text|text";
    if (isCorvi) {
        venue("Hall");
        venue("Foyer");
        files["Data/TSV/scene.tsv"] = Table(scenes, sceneTypes, {"1|ホール|Hall", "2|ホワイエ|Foyer"});
        files["Data/TSV/live.tsv"] = Venues({"1|101|1|", "2|102|1|", "3|103|9|"});
        files["Data/TSV/greeting.tsv"] = Venues({"1|102|2|"});
        files["Data/TSV/talk.tsv"] = Venues({});
    } else {
        venue("Lounge");
        venue("Booth");
        files["Data/TSV/scene.tsv"] = Table(scenes, sceneTypes, {"1|ラウンジ|Lounge", "2|ブース|Booth"});
        // Code 201 is listed here with scene 1 and in the talk table with scene 2, so the venue
        // tells which of the two records an entry used.
        files["Data/TSV/live.tsv"] = Venues({"1|201|1|"});
        files["Data/TSV/greeting.tsv"] = Venues({});
        files["Data/TSV/talk.tsv"] = Venues({"1|201|2|"});
    }
    return files;
}

/// A signed-in client with both titles' content in place, so that their downloads end at once, and event scenes that
/// stop at the room set-up.
class EnteringThread : public ServiceTest {
protected:
    EnteringThread() {
        RegisterLayers();
        AssetLoadManager::RegisterDelegates<CameraParams, AvatarTextureSettings>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        ApplicationInitializer::InstantiateObject("Loading/LoadingDirector");
        auto& roles = RoleManager::Instance();
        roles.Initialize({[] { return std::make_unique<RecordingInitializer>(); }});
        // Every test starts in the avatar role, which neither audience entry uses, so a changed
        // role shows that an entry went ahead.
        roles.SetCurrentRole<RoleAvatar>();
        // The record outlives a single test. Left filled, it would satisfy the wait in Choose() at
        // once with the previous test's values.
        handedOver.reset();
        Install("corvi", true);
        Install("lumen", false);
        Settings::Current().catalogBaseUrl = catalogs.Url();
        // The checker is shared as well, and several tests expect this flag to be false after a
        // refused entry.
        ServerStatusChecker::Instance().EnteredInGame = false;
    }

    /// As a download leaves it: every file with its checksum beside it, and the catalog on the server.
    void Install(const std::string& title, bool isCorvi) {
        InstallContent(title, Title(isCorvi));
        // Catalog and catalog.json must belong to the title just installed, so both are read here,
        // before the next Install() call. The checksum files mark the assets as already present,
        // which keeps the download from fetching them.
        for (const auto& item : SelvikAssetCatalog::Catalog->assets)
            WriteFileAtomically(AssetDownloadManager::GetMd5Path(item), item.checksum);
        const auto catalog = ReadFile(AssetDownloadManager::DownloadBasePath() / "catalog.json").value();
        catalogs.On(fmt::format("/catalog/{}-android/selvik/public/{}", title, CoreShareUtil::GetLiveVersion()),
                    {.body = catalog});
    }

    /// The sample account's ticket for the slot, its place in the queue and the place being served.
    void Queue(int slot, int number, int current) {
        // The live slot is opened elsewhere without this call, so the sample account already holds
        // its ticket; the other slots need one first.
        if (slot != LIVE_SLOT) server.GiveTicket(slot);
        server.ChangeEntry(slot, fmt::format(R"({{"number": {}}})", number));
        // The distance to the fan's turn is number minus current_number: Queue(TALK_SLOT, 20, 11)
        // leaves 9 places. The doubled braces are fmt's way of writing the single ones of the
        // JSON.
        server.ChangeSlot(slot, fmt::format(R"({{"current_number": {}}})", current));
    }
    void ScheduleSendoff() { server.ChangeEvent(sample::SEND_OFF_LIVE, R"({"sendoff_start_time": 0})"); }

    /// As the ticket's Enter button opens it. Waits until the choices take taps.
    void Open(int event, int slot, EventType type = EventType::LIVE) {
        PopupDirector::Instance().CreatePopup<EnterEventPopupPresenter>(
            EnterEventPopupPresenter::Param{event, type, slot});
        user.WaitUntil("the choices", [&] { return user.CanTap(TWO_D); });
    }
    /// Waits for the event scene's room set-up.
    void Choose(std::string_view choice = TWO_D) {
        user.Tap(choice);
        user.WaitUntil("the room set-up", [] { return handedOver.has_value(); }, 5);
    }
    /// Waits for the message that ends the entry, and closes it.
    void ChooseAndExpect(std::string_view message, std::string_view choice = TWO_D) {
        // The popups have to be gone before handedOver is checked, since an entry that went on
        // behind the message would only show up afterwards.
        user.Tap(choice);
        user.WaitFor(message);
        user.Tap("OK");
        user.WaitUntil("every popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
        EXPECT_FALSE(handedOver);
    }
    static int CurrentRole() { return RoleManager::Instance().CurrentIndex; }
    // Finds a role's index by switching to it for a moment. With current index 2 and a role at
    // index 5, exchange() returns 5 and puts 2 back, so the caller sees no change of role.
    static int IndexOf(const std::type_info& role) {
        auto& roles = RoleManager::Instance();
        const int current = roles.CurrentIndex;
        roles.SetCurrentRole(role);
        return std::exchange(roles.CurrentIndex, current);
    }

    // Kept apart from the service's server, so its request list tells on its own whether a tap got
    // as far as the content download.
    ScriptedServer catalogs;
    FakeShell& shell = FakeShell::Create();
    Driver user{"shell/entering"};
};

TEST_F(EnteringThread, HandsALiveOverToTheEventSceneWithItsOptions) {
    const std::string localServerKey = std::string(CommonCacheConstants::KEY_PREFIX) + "MobilePrefsEnableLocalServer";
    // Switched on beforehand, so that the check near the end of the test proves that the entry
    // switched it off.
    LocalServerSettingCacheForMobile::SetEnableLocalServer(true);
    Open(sample::OPEN_LIVE, LIVE_SLOT);
    user.Save("choices");
    Choose();

    ASSERT_TRUE(handedOver);
    EXPECT_EQ(handedOver->venue, "Hall");
    EXPECT_EQ(handedOver->role, IndexOf(typeid(RoleAudience)));
    const auto& option = *handedOver->option;
    EXPECT_EQ(option.EventID, sample::OPEN_LIVE);
    EXPECT_EQ(option.EventScheduleID, LIVE_SLOT);
    EXPECT_EQ(option.ContentCode, 101);
    // Content code 101 points to scene 1 in live.tsv, which scene.tsv names Hall.
    EXPECT_EQ(option.CurrentScene, Scene::Find(1));
    EXPECT_FALSE(option.SetList) << "the live has no set list";
    EXPECT_EQ(option.DefaultPosition, Vec3(0));
    EXPECT_EQ(option.DefaultRotation, Quat(1, 0, 0, 0));
    // The 2D choice maps to Swipe; the talk test below shows that the VR choice maps to BothEye.
    EXPECT_EQ(option.VRType, VRType::Swipe);
    EXPECT_EQ(option.MotionType, MotionType::Zrk);
    // The option holds the status through a base type. The assertion stops the test when the cast
    // or the room gives null, before the lines below dereference them.
    const auto* status = dynamic_cast<const EventStatus*>(option.EventStatus.get());
    ASSERT_TRUE(status && status->LiveRoom);
    EXPECT_EQ(option.PlayerID, status->LiveRoom->PlayerId);
    EXPECT_EQ(option.ServerHost, status->LiveRoom->IpAddress);
    EXPECT_EQ(option.ServerPort, status->LiveRoom->Port);
    EXPECT_EQ(option.JoinRoomName, std::to_string(RoomId::Of(LIVE_SLOT, RoomId::Kind::Live).Value()));
    EXPECT_GT(option.PlayerID, 100);

    // The content was all there: the catalog was asked for, and nothing was confirmed or fetched.
    EXPECT_THAT(catalogs.Requests(),
                ElementsAre(testing::Field(&SeenRequest::target, HasSubstr("/catalog/corvi-android/"))));
    EXPECT_EQ(IPDefine::GetIPName(), "corvi");
    EXPECT_THAT(UsageEvents(), Contains(AllOf(StartsWith("join_event "), HasSubstr(R"("event_id":1)"))));
    EXPECT_TRUE(ServerStatusChecker::Instance().EnteredInGame);
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
    // The default is true, so a key that was never stored fails here too: false must have been
    // written.
    EXPECT_FALSE(Preferences::GetBool(localServerKey, true)) << "a real event switches the local server off";
    user.WaitUntil("the black cover to lift", [] { return !FindObject("LoadingBlack"); });
}

// One queue position and the venue, role and kind of room it should lead to. The role can be a
// reference because type_info objects live until the program ends.
struct SendoffQueue {
    const char* name;
    int current;
    const char* venue;
    const std::type_info& role;
    RoomId::Kind room;
};

// googletest finds this overload by argument lookup and prints the row's name instead of its raw
// bytes when a case fails.
void PrintTo(const SendoffQueue& row, std::ostream* out) { *out << row.name; }

class SendoffEntering : public EnteringThread, public WithParamInterface<SendoffQueue> {};

/// 29 places before the send-off the fan goes to it; 30 places before, to the live.
TEST_P(SendoffEntering, GoesToTheSendoffOnlyWhenItIsNear) {
    const auto& row = GetParam();
    ScheduleSendoff();
    Queue(SEND_OFF_SLOT, 40, row.current);
    Open(sample::SEND_OFF_LIVE, SEND_OFF_SLOT);
    Choose();

    EXPECT_EQ(handedOver->venue, row.venue);
    EXPECT_EQ(handedOver->role, IndexOf(row.role));
    EXPECT_EQ(handedOver->option->JoinRoomName, std::to_string(RoomId::Of(SEND_OFF_SLOT, row.room).Value()));
    EXPECT_EQ(handedOver->option->ContentCode, 102);
}

// The fan holds number 40, so serving 11 leaves 29 places and serving 10 leaves 30, one on each
// side of the limit. The last argument names the cases, and googletest needs those names to be
// unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(, SendoffEntering,
                         Values(SendoffQueue{"TwentyNineAway", 11, "Foyer", typeid(RoleGreetingAudience),
                                             RoomId::Kind::SendOff},
                                SendoffQueue{"ThirtyAway", 10, "Hall", typeid(RoleAudience), RoomId::Kind::Live}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(EnteringThread, EntersAStartedTalkWhoseTurnIsNineAwayInTheLiveVenue) {
    // 20 - 11 = 9 places, the farthest distance that still enters; the waiting-room test below
    // uses 10.
    Queue(TALK_SLOT, 20, 11);
    Open(sample::TALK, TALK_SLOT, EventType::TALK);
    Choose(VR);

    // Lounge comes from the live table. The talk record would have led to Booth, although role and
    // slot are those of the talk.
    EXPECT_EQ(handedOver->venue, "Lounge");
    EXPECT_EQ(handedOver->role, IndexOf(typeid(RoleGreetingAudience)));
    EXPECT_EQ(handedOver->option->VRType, VRType::BothEye);
    EXPECT_EQ(handedOver->option->EventScheduleID, TALK_SLOT);
    EXPECT_EQ(handedOver->option->JoinRoomName, std::to_string(RoomId::Of(TALK_SLOT, RoomId::Kind::Live).Value()));
}

/// The greeting role's own start-up, which reads the mode that the entry chose. Until the talk has started and the
/// turn is near, the fan waits in the talk's own venue, in private-talk mode.
class GreetingEntering : public EnteringThread {
protected:
    GreetingEntering() {
        auto& roles = RoleManager::Instance();
        // The recorder also claims the greeting role, so the real initializer is listed first; the
        // cast below needs that one to be picked. RoleAudience is left to the recorder.
        roles.Initialize({[] { return std::make_unique<RoleGreetingAudienceInitializer>(); },
                          [] { return std::make_unique<RecordingInitializer>(); }});
        // CurrentRoleInitializer() depends on the current role, so the greeting role is selected
        // just long enough to fetch its initializer.
        roles.SetCurrentRole<RoleGreetingAudience>();
        greeting = dynamic_cast<RoleGreetingAudienceInitializer*>(roles.CurrentRoleInitializer());
        // Starts in the mode that the waiting room must not have, so finding PrivateTalk later
        // proves that the entry set it.
        greeting->CurrentGreetingMode = GreetingMode::SendOff;
        roles.SetCurrentRole<RoleAvatar>();
    }

    void ExpectWaitingRoom() {
        Open(sample::TALK, TALK_SLOT, EventType::TALK);
        // Taps directly instead of calling Choose(), which would wait for a room set-up that must
        // not come here.
        user.Tap(TWO_D);
        user.WaitUntil("the waiting room", [] { return FindComponent<WaitingForTalkEventPresenter>() != nullptr; }, 5);

        EXPECT_EQ(Scenes::Active().Name(), "Booth") << "the talk record's venue";
        EXPECT_EQ(CurrentRole(), IndexOf(typeid(RoleGreetingAudience)));
        EXPECT_EQ(greeting->CurrentGreetingMode, GreetingMode::PrivateTalk);
        const auto* option = InGameOptionObject::Option();
        ASSERT_TRUE(option);
        EXPECT_EQ(option->EventScheduleID, TALK_SLOT);
        EXPECT_EQ(option->ContentCode, 201);
        EXPECT_EQ(option->JoinRoomName, std::to_string(RoomId::Of(TALK_SLOT, RoomId::Kind::Live).Value()));
        EXPECT_TRUE(ServerStatusChecker::Instance().EnteredInGame);
        EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
        user.WaitUntil("the black cover to lift", [] { return !FindObject("LoadingBlack"); });
        EXPECT_FALSE(handedOver) << "the event scene waits for the turn";
    }

    RoleGreetingAudienceInitializer* greeting = nullptr;
};

TEST_F(GreetingEntering, SendsAStartedTalkTenAwayToTheWaitingRoom) {
    // 20 - 10 = 10 places, one more than the nearest case that enters at once.
    Queue(TALK_SLOT, 20, 10);
    ExpectWaitingRoom();
}

TEST_F(GreetingEntering, SendsATalkThatHasNotStartedToTheWaitingRoomHoweverNear) {
    // Only one place is left, so the start time set below is the sole reason to wait.
    Queue(TALK_SLOT, 20, 19);
    server.ChangeEvent(sample::TALK, R"({"start_time": 3600})");
    ExpectWaitingRoom();
}

TEST_F(GreetingEntering, EntersANearSendoffInSendoffMode) {
    // The opposite of the expected mode, so that the final check sees a real change.
    greeting->CurrentGreetingMode = GreetingMode::PrivateTalk;
    ScheduleSendoff();
    Queue(SEND_OFF_SLOT, 40, 11);
    Open(sample::SEND_OFF_LIVE, SEND_OFF_SLOT);
    user.Tap(TWO_D);
    // The greeting role has its real initializer here, not the recorder, so the test waits for the
    // scene's controller rather than for handedOver.
    user.WaitUntil("the event scene", [] { return FindComponent<LiveSceneController>() != nullptr; }, 5);
    EXPECT_EQ(CurrentRole(), IndexOf(typeid(RoleGreetingAudience)));
    EXPECT_EQ(greeting->CurrentGreetingMode, GreetingMode::SendOff);
}

TEST_F(EnteringThread, TellsAFanWhoseTurnHasPassedThatTheEventHasEnded) {
    ScheduleSendoff();
    // The fan's number 5 is already behind the 6 being served.
    Queue(SEND_OFF_SLOT, 5, 6);
    Open(sample::SEND_OFF_LIVE, SEND_OFF_SLOT);
    ChooseAndExpect(ENDED);
    EXPECT_EQ(CurrentRole(), IndexOf(typeid(RoleAvatar))) << "the role is not touched";
    EXPECT_THAT(UsageEvents(), Not(Contains(StartsWith("join_event "))));
}

// A content code that leads to no venue, with the message shown to the fan and a part of the line
// logged. The code is kept as text because it is pasted into JSON, where "null" becomes a real
// null.
struct MissingVenue {
    const char* name;
    const char* contentCode;
    const char* message;
    const char* log;
};

void PrintTo(const MissingVenue& row, std::ostream* out) { *out << row.name; }

class MissingVenueEntering : public EnteringThread, public WithParamInterface<MissingVenue> {};

TEST_P(MissingVenueEntering, SaysWhatIsMissingAndStays) {
    const auto& row = GetParam();
    server.ChangeEvent(sample::OPEN_LIVE, fmt::format(R"({{"content_code": {}}})", row.contentCode));
    // Has to exist before the popup opens, so that the lines written during the entry are
    // captured.
    const LogCapture log;
    Open(sample::OPEN_LIVE, LIVE_SLOT);
    ChooseAndExpect(row.message);
    EXPECT_THAT(log.Lines(), Contains(HasSubstr(row.log)));
    EXPECT_FALSE(ServerStatusChecker::Instance().EnteredInGame);
}

// The three cases fail at successive steps: no code at all, code 999 without a live record, and
// code 103 whose record names scene 9, which scene.tsv does not list.
INSTANTIATE_TEST_SUITE_P(
    , MissingVenueEntering,
    Values(MissingVenue{"NoContentCode", "null", "ContentCodeが存在しません.", "ContentCodeが存在しません."},
           MissingVenue{"NoLiveRecord", "999",
                        "ライブが見つかりません.ContentCode:999またはcsvが正しいか確認してください.",
                        "Get Scene Error->999"},
           MissingVenue{"NoScene", "103", "Sceneが見つかりません.ContentCode:103のSceneId:9が正しいか確認してください.",
                        "Get Scene Error->103"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EnteringThread, TakesNoTapUntilTheChoicesHaveArrived) {
    PopupDirector::Instance().CreatePopup<EnterEventPopupPresenter>(
        EnterEventPopupPresenter::Param{sample::OPEN_LIVE, EventType::LIVE, LIVE_SLOT});
    ASSERT_TRUE(StepUntil([] { return FindComponent<EnterEventPopup>() != nullptr; }));
    StepSeconds(0.3);
    user.Save("appearing");
    // The place is noted while the popup is still appearing, so that TapAt() can press there
    // although the button does not take taps yet.
    const auto twoD = user.PositionOf(TWO_D);
    for (const char* button : {TWO_D, VR, "Close"}) EXPECT_FALSE(user.CanTap(button)) << button;
    user.TapAt(twoD);
    StepSeconds(0.4);
    user.TapAt(twoD);
    EXPECT_FALSE(user.CanTap(TWO_D));
    EXPECT_THAT(catalogs.Requests(), IsEmpty());

    user.WaitUntil("the choices", [&] { return user.CanTap(TWO_D); });
    StepSeconds(0.2);
    user.Save("arrived");
    // Still no request after the buttons have become active, so the two early taps were dropped
    // and not kept for later.
    EXPECT_THAT(catalogs.Requests(), IsEmpty());
    user.Tap("Close");
    user.WaitUntil("the popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
}

TEST_F(EnteringThread, ShowsTheStandardErrorAndNoPopupWhenTheStatusCannotBeHad) {
    server.Fail("/v1/event/get_event_status", 500);
    // Starts as true, so the false checked below must have been written by the coroutine.
    bool opened = true;
    // The pointer is a parameter and not a capture: parameters are copied into the coroutine's
    // frame, while captures stay in the lambda object and would dangle if that went first.
    const auto opening = [](bool* opened) -> Routine {
        *opened = co_await PopupDirector::Instance().CreatePopup<EnterEventPopupPresenter>(
            EnterEventPopupPresenter::Param{sample::OPEN_LIVE, EventType::LIVE, LIVE_SLOT});
    };
    Await(opening(&opened));
    EXPECT_FALSE(opened);
    user.WaitFor("OK");
    EXPECT_FALSE(FindComponent<EnterEventPopup>());
    user.Tap("OK");
    user.WaitUntil("every popup to close", [] { return !PopupDirector::Instance().IsShowPopup(); });
}

/// A status that names no room to join cannot begin a visit: the standard error shows, and the fan may choose again.
TEST_F(EnteringThread, StaysWithTheStandardErrorWhenTheStatusHasNoRoom) {
    server.Malform("/v1/event/get_event_status", "/room", std::nullopt);
    Open(sample::OPEN_LIVE, LIVE_SLOT);
    user.Tap(TWO_D);
    user.WaitFor("エラーが発生しました。");
    user.Tap("OK");
    user.WaitUntilGone("エラーが発生しました。");
    // Gives an entry that wrongly continued time to show itself before the state is checked.
    StepSeconds(1);
    EXPECT_TRUE(FindComponent<EnterEventPopup>()) << "the choice is still there";
    EXPECT_FALSE(handedOver);
    EXPECT_EQ(CurrentRole(), IndexOf(typeid(RoleAvatar)));
    EXPECT_FALSE(ServerStatusChecker::Instance().EnteredInGame);
}

/// The asset code names the folder of the content, so one that is no plain title is refused before anything is fetched.
TEST_F(EnteringThread, RefusesAnAssetCodeThatIsNoContentTitle) {
    server.ChangeEvent(sample::OPEN_LIVE, R"({"asset_code": "../corvi"})");
    // The title selected before the tap, whichever it is, must still be selected after the
    // refusal.
    const auto before = IPDefine::GetIPName();
    Open(sample::OPEN_LIVE, LIVE_SLOT);
    user.Tap(TWO_D);
    user.WaitFor("エラーが発生しました。");
    user.Tap("OK");
    user.WaitUntilGone("エラーが発生しました。");
    EXPECT_TRUE(FindComponent<EnterEventPopup>());
    EXPECT_EQ(IPDefine::GetIPName(), before);
    EXPECT_THAT(catalogs.Requests(), IsEmpty());
    EXPECT_FALSE(handedOver);
}

/// A download that is given up leaves the choice open, and the content title is that of the event from then on.
TEST_F(EnteringThread, KeepsTheChoiceOpenAfterADownloadThatIsGivenUp) {
    // The catalog server has no answer set up for "aurora", so the download fails as soon as it
    // asks for the catalog.
    server.ChangeEvent(sample::OPEN_LIVE, R"({"asset_code": "aurora"})");
    Open(sample::OPEN_LIVE, LIVE_SLOT);
    user.Tap(TWO_D);
    user.WaitUntil("the download's failure", [&] { return user.SeesTextContaining("接続に失敗しました"); });
    user.Tap("キャンセル");
    user.WaitUntil("the download to close", [] { return !FindComponent<DownloadAssetsPopup>(); });
    StepSeconds(0.5);
    EXPECT_TRUE(FindComponent<EnterEventPopup>());
    // Being able to tap the other choice shows that the popup takes input again and is not just
    // still visible.
    EXPECT_TRUE(user.CanTap(VR));
    EXPECT_EQ(IPDefine::GetIPName(), "aurora");
    EXPECT_FALSE(handedOver);
}

}  // namespace
}  // namespace selvik
