/*
 * Runs the mobile room set-up against a room held in memory and checks what comes out of it: joins
 * sent, popups, usage events and scene changes. RecordingInitializer takes the place of the role's
 * start-up, noting when its steps run, while the MobileRoomSetupper it hands out is the real one
 * from the prefab. RoomSetup prepares the role and the connection settings, and RunSetup drives
 * the set-up's coroutine to its end by stepping frames. The later tests then close the server's
 * side, refuse the reconnects and step the clock past the return home.
 */
#include "live/room/mobile_room_setupper.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/content/asset_load_manager.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "live/exits/live_exit.h"
#include "live/room/live_main.h"
#include "platform/room/sync_time_manager.h"
#include "platform/scene/search.h"
#include "realtime/diagnostics/heart_beat_detector.h"
#include "realtime/errors/in_game_error_dialog_manager.h"
#include "realtime/roles/role_manager.h"
#include "realtime/roles/roles.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/room_visit.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

/// Notes how far the role's own start-up got, and hands out the app's room set-up as the mobile roles do.
class RecordingInitializer final : public RoleInitializer {
public:
    // Keeps a reference only: what typeid gives lives until the program ends.
    explicit RecordingInitializer(const std::type_info& role) : role(role) {}

    Task<> BeforeEnteringRoomInitialize() override {
        // The note tells whether a connection existed at the time of the call, so the tests can
        // prove the order by expecting the bare "before".
        steps.emplace_back(ZrkNetworkCore::IsConnected() ? "before, connected" : "before");
        // Suspends for a frame, so the set-up has to cope with a start-up step that does not
        // finish at once.
        co_await NextFrame();
    }
    Task<> Initialize() override {
        steps.emplace_back(ZrkNetworkCore::Room() ? "in the room" : "outside");
        co_return;
    }
    // Compares the exact type, so a role derived from the one given does not match.
    bool IsMatchedType(const std::type_info& roleType) const override { return roleType == role; }
    IRoomSetupper& CreateRoomSetupper() override {
        // Each call puts a new object into the scene. The caller gets a reference to its
        // component, not ownership.
        auto& object = SceneObjectUtil::Instantiate(*ResourcesUtil::RequireTemplate("Prefabs/MobileRoomSetupper"));
        return *object.GetComponent<MobileRoomSetupper>();
    }

    // Static because the role manager builds the initializers from factories and no test holds
    // one. It outlasts a test, so the fixture's constructor clears it.
    static inline std::vector<std::string> steps;

private:
    const std::type_info& role;
};

class RoomSetup : public VisitInMemoryRoom {
protected:
    RoomSetup() {
        RegisterLayers();
        UseContentKeys();
        SyncTimeManager::Initialize(false);
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        RecordingInitializer::steps.clear();
        Play<RoleAudience>();
        // These values come back in the tests: player 7 and room 42, given here as text, in the
        // join message, and "memory" with 7000 in the usage events.
        param.InGameOption->SetConnectionSetting(7, "memory", 7000, "42");
    }

    template <class Role>
    void Play() {
        // Can be called again: a test that needs the greeting audience calls it over the live
        // audience that the constructor chose.
        auto& roles = RoleManager::Instance();
        roles.Initialize({[] { return std::make_unique<RecordingInitializer>(typeid(RoleAudience)); },
                          [] { return std::make_unique<RecordingInitializer>(typeid(RoleGreetingAudience)); }});
        roles.SetCurrentRole<Role>();
    }

    /// As the event scene does; the set-up that it ran.
    MobileRoomSetupper& RunSetup() {
        // The set-up comes from the current role's initializer, so a role must have been chosen
        // with Play before.
        auto& setupper = RoleManager::Instance().CurrentRoleInitializer()->CreateRoomSetupper();
        const auto run = connector->StartRoutine(Run(&setupper, param));
        // EXPECT, since a fatal assertion can only stand in a function that returns void.
        EXPECT_TRUE(StepUntil([&] { return run.IsDone(); }, 15));
        // Looks the component up in the scene again, so the set-up must still be there once its
        // coroutine is done, also after a failed connect.
        return *FindComponent<MobileRoomSetupper>();
    }

    // A coroutine copies its parameters into its own frame, so the pointer and the param outlive
    // every suspension. The captures of a temporary lambda would be gone by then.
    static Routine Run(IRoomSetupper* setupper, LiveSceneParam param) { co_await setupper->Initialize(param); }

    LiveSceneParam param = LiveSceneParam::Create();
    FakeShell& shell = FakeShell::Create();
    Driver user{"room-setup"};
};

/// Whether the greeting audience plays.
class PlayClock : public RoomSetup, public testing::WithParamInterface<bool> {};

TEST_P(PlayClock, FollowsTheHostOnlyForALiveAudience) {
    const bool greeting = GetParam();
    // The live case needs no call, as the constructor already plays RoleAudience.
    if (greeting) Play<RoleGreetingAudience>();
    RunSetup();
    // The two flags are opposites: the greeting audience is the host client with the receiver off,
    // the live audience has the receiver on and is no host client.
    EXPECT_EQ(SyncTimeManager::HostClient(), greeting);
    EXPECT_EQ(SyncTimeManager::IsEnableSyncReceiver(), !greeting);
}

INSTANTIATE_TEST_SUITE_P(Roles, PlayClock, testing::Bool(),
                         [](const auto& info) { return info.param ? "Greeting" : "Live"; });

TEST_F(RoomSetup, JoinsWithTheRoleIndexAndThePlayerIdThenStartsTheRole) {
    Play<RoleGreetingAudience>();
    const auto& setupper = RunSetup();
    EXPECT_TRUE(setupper.IsEntered());
    // The exact list proves both the order and the moments: the first step before there is a
    // connection, the second once the room is entered.
    EXPECT_THAT(RecordingInitializer::steps, ElementsAre("before", "in the room"));
    const auto joins = server.SentOf<wire::Join>();
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0].roomId, 42u);
    EXPECT_EQ(joins[0].settings.m_playerId, 7u);
    // The index of the greeting role, 8, travels as a 32-bit integer under "rl", and no other
    // parameter may go with it.
    EXPECT_EQ(joins[0].settings.m_parameters, (RoomParameters{{"rl", RoomValue{std::int32_t{8}}}}));
    EXPECT_TRUE(FindComponent<InGameErrorDialogManager>());
    EXPECT_TRUE(FindComponent<HeartBeatDetector>()) << "the network-quality watcher";
}

/// Whether the event's content carries the TCP marker.
class Transport : public RoomSetup, public testing::WithParamInterface<bool> {};

TEST_P(Transport, IsTcpExactlyWhenTheContentCarriesTheMarker) {
    const bool marked = GetParam();
    packer::FileSet files;
    // Only the presence of the file differs between the two cases; its content is an empty map.
    if (marked) files[UseTCPConnection::ASSET_PATH + ".yaml"] = "{}";
    InstallContent("Corvi", files);
    ASSERT_TRUE(RunSetup().IsEntered());
    // ElementsAre allows exactly one connection, so trying one transport and falling back to the
    // other would fail here.
    EXPECT_THAT(server.Transports(), ElementsAre(marked ? Zrk::ZrkConnectionType::TCP : Zrk::ZrkConnectionType::TQD));
}

INSTANTIATE_TEST_SUITE_P(Content, Transport, testing::Bool(),
                         [](const auto& info) { return info.param ? "Marked" : "Plain"; });

TEST_F(RoomSetup, AFailedConnectEndsOnThePopupWhoseButtonLeadsHome) {
    // With the hello left unanswered the connect cannot succeed, and the set-up has to give up
    // within the limit that RunSetup allows.
    server.answerHello = false;
    const Ref setupper = RunSetup();
    EXPECT_FALSE(setupper->IsEntered());
    EXPECT_THAT(RecordingInitializer::steps, ElementsAre("before"));
    EXPECT_FALSE(FindComponent<InGameErrorDialogManager>());
    user.WaitFor("サーバー接続に失敗しました。\n通信環境の設定をご確認ください。");
    // The visit's options stay readable until the scene changes.
    ASSERT_TRUE(InGameOptionObject::Option());
    EXPECT_EQ(InGameOptionObject::Option()->PlayerID, 7);
    // The popup alone must not change the scene; only the tap on its button does, and once.
    EXPECT_THAT(shell.scenes, IsEmpty());
    user.Tap("OK");
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(RoomSetup, AFailedReconnectLeadsHomeThreeSecondsLater) {
    const Ref setupper = RunSetup();
    ASSERT_TRUE(setupper->IsEntered());
    connector->SetEnableAutoReconnect(true);
    // Enough refusals for every attempt to fail. The connector switching its automatic reconnect
    // off is then the sign that it has given up.
    answers.assign(100, Answer::Refuse);
    server.Close();
    ASSERT_TRUE(StepUntil([&] { return !connector->EnableAutoReconnect(); }, 35));
    StepFrames(1);
    EXPECT_THAT(user.VisibleTexts(), Contains("再接続に失敗しました\nチケット一覧に戻ります"));
    // Stops 0.2 s short of the wait and then goes 0.2 s beyond it: with three seconds, nothing at
    // 2.8 and the change by 3.2.
    StepSeconds(MobileRoomSetupper::BACK_TO_HOME_SECONDS - 0.2);
    EXPECT_THAT(shell.scenes, IsEmpty());
    StepSeconds(0.4);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(RoomSetup, AFailedReconnectAfterAnotherWayOutChangesNoScene) {
    const Ref setupper = RunSetup();
    ASSERT_TRUE(setupper->IsEntered());
    ASSERT_TRUE(LiveExit::Begin()) << "the fan's own leaving, whose scene change is under way";
    connector->SetEnableAutoReconnect(true);
    answers.assign(100, Answer::Refuse);
    server.Close();
    ASSERT_TRUE(StepUntil([&] { return !connector->EnableAutoReconnect(); }, 35));
    // A second more than the wait, so a scene change that was still coming would have shown.
    StepSeconds(MobileRoomSetupper::BACK_TO_HOME_SECONDS + 1);
    EXPECT_THAT(shell.scenes, IsEmpty());
    EXPECT_EQ(setupper->ReturnedHome(), 0);
}

TEST_F(RoomSetup, ReportsALostConnectionAndItsRecoveryAgainstTheVisitsServer) {
    ASSERT_TRUE(RunSetup().IsEntered());
    connector->SetEnableAutoReconnect(true);
    server.Close();
    // The first join was the set-up's own, so two means that the client has come back. The room is
    // checked too, as the join is counted on the server's side.
    ASSERT_TRUE(StepUntil([&] { return joins == 2 && ZrkNetworkCore::Room(); }, 35));
    StepFrames(2);
    // Matched by its beginning only, because more fields follow the port; the recovery event below
    // must match as a whole.
    EXPECT_THAT(UsageEvents(), Contains(testing::StartsWith(R"(rt_error {"server_ip":"memory","server_port":7000,)")));
    EXPECT_THAT(UsageEvents(), Contains(R"(rt_fixed {"server_ip":"memory","server_port":7000})"));
    EXPECT_THAT(shell.scenes, IsEmpty());
}

/// The event scene can be left and entered again in one run: the connector, which outlives it, must not call into a
/// set-up that went with it.
TEST_F(RoomSetup, LeavesNothingOnTheConnectorOnceGone) {
    const Ref setupper = RunSetup();
    ASSERT_TRUE(setupper->IsEntered());
    setupper->Owner().Destroy();
    // The object is gone only after a frame, which is why the Ref is checked after this step and
    // not before.
    StepFrames(1);
    ASSERT_FALSE(setupper);
    connector->SetEnableAutoReconnect(true);
    // The same failure as in the reconnect tests above. A handler left on the connector would now
    // run for a destroyed set-up or lead home.
    answers.assign(100, Answer::Refuse);
    server.Close();
    ASSERT_TRUE(StepUntil([&] { return !connector->EnableAutoReconnect(); }, 35));
    StepSeconds(MobileRoomSetupper::BACK_TO_HOME_SECONDS + 1);
    EXPECT_THAT(shell.scenes, IsEmpty());
}

}  // namespace
}  // namespace selvik
