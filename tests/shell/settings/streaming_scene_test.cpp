/*
 * Runs the streaming scene against a room server in memory and checks how it connects, joins,
 * retries, gives up and leaves. A test sets how many connects and joins are to fail, opens the
 * scene with a view and a room name, and steps the clock until the camera rig stands or a popup
 * tells of the failure. The fixture's handler uses up those failures and records every hello and
 * join. A failed connect shows as a further hello, while a failed join is repeated over the same
 * connection after a pause. The failure counts must be set before the scene is opened.
 */
#include "shell/settings/streaming_scene.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/popups/base_popup.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/visit/in_game_option.h"
#include "live/exits/exit_scenes.h"
#include "platform/base/clock.h"
#include "platform/render/renderers/renderer.h"
#include "platform/scene/search.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/diagnostics/fps_sender.h"
#include "realtime/diagnostics/streaming.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/memory_room.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::Contains;
using testing::HasSubstr;

/// The streaming test against a room server in memory, which fails as many connects and joins as it is told to.
class StreamingScene : public testing::Test {
protected:
    StreamingScene() {
        RegisterLayers();
        UseContentKeys();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        StepFrames();
        // The handler below answers each Hello itself, so that it can also turn one down.
        server.answerHello = false;
        // Failures are used up one by one. With failedConnects at 1 the first Hello is closed and
        // the second welcomed, which leaves hellos at 2.
        server.onReceive = [this](const wire::Message& message) {
            if (std::holds_alternative<wire::Hello>(message)) {
                ++hellos;
                if (failedConnects > 0) {
                    --failedConnects;
                    // Returning here keeps the Welcome from being sent on a closed connection.
                    return server.Close(ConnectErrorCode::Unreachable);
                }
                server.Send(wire::Welcome{});
            }
            if (const auto* join = std::get_if<wire::Join>(&message)) {
                // Recorded before the refusal is decided, so refused joins count as well.
                joinedRooms.push_back(join->roomId);
                // Must stand before the push_back, as the empty list is what marks the first join.
                if (joinTimes.empty()) firstJoinAt = Clock::Time();
                joinTimes.push_back(Clock::Time());
                if (failedJoins > 0) {
                    --failedJoins;
                    return server.Send(wire::JoinRefused{RoomErrorCode::ROOM_NOT_FOUND});
                }
                // Room and player are echoed from the request, so the scene gets the identity it
                // asked for.
                server.Send(wire::Joined{.room = {.Id = join->roomId}, .playerId = join->settings.m_playerId});
            }
        };
    }
    ~StreamingScene() override {
        // This body runs before the members are destroyed, so the connection is told to close
        // while the server and the counters its handler writes to still exist. A test that never
        // connected may have no connector.
        if (auto* connector = RealTimeServerConnector::Instance()) connector->DisconnectServer();
    }

    // The room name is handed over as text and the scene makes the number of it. The option must
    // be complete before the change of scene, which takes the parameter along.
    void Open(VRType view, const std::string& roomName = "1") {
        auto param = LiveSceneParam::Create();
        param.InGameOption->SetConnectionSetting(70001, "memory", 7000, roomName);
        param.InGameOption->VRType = view;
        SelvikSceneManager::Instance().ChangeScene<StreamingSceneController>(param, true);
    }
    /// Until the camera rig stands in the joined room.
    void WaitForTheRoom() {
        // The FPS sender serves as the sign that the rig is there. The limit leaves time for the
        // pause before a repeated join. A timeout ends only this helper, not the test.
        ASSERT_TRUE(StepUntil([] { return FindComponent<FPSSender>() != nullptr; }, 15));
        StepFrames(3);
    }
    bool ShowsPopupWith(const std::string& text) { return user.SeesTextContaining(text); }

    // Carries the test's name, so that pictures of the same name from different tests stay apart.
    Driver user{"streaming-scene-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())};
    MemoryRoom server;
    int failedConnects = 0, failedJoins = 0, hellos = 0;
    std::vector<std::uint64_t> joinedRooms;
    std::vector<double> joinTimes;
    double firstJoinAt = 0;
};

// One failure of each kind: hello 1 is closed, hello 2 welcomed, join 1 refused, join 2 accepted.
// That makes two hellos and room 1 asked for twice, with no failure popup on the way.
TEST_F(StreamingScene, AFailedConnectAndAFailedJoinAreTriedAgainOverTcp) {
    failedConnects = 1;
    failedJoins = 1;
    Open(VRType::Swipe);
    WaitForTheRoom();
    EXPECT_EQ(hellos, 2);
    EXPECT_THAT(server.Transports(), testing::Each(Zrk::ZrkConnectionType::TCP));
    EXPECT_EQ(joinedRooms, (std::vector<std::uint64_t>{1, 1}));
    EXPECT_EQ(RealTimeServerConnector::Instance()->Status(), ConnectionStatus::AfterRoomJoin);
    EXPECT_TRUE(RealTimeServerConnector::Instance()->EnableAutoReconnect());
    EXPECT_FALSE(ShowsPopupWith("サーバー接続に失敗しました"));
    EXPECT_THAT(UsageEvents(), Contains(HasSubstr("enter_streaming_check")));
    // The stage is drawn in white, whatever its materials were made in.
    for (auto* renderer : FindObject("Stage")->GetComponentsInChildren<Renderer>())
        EXPECT_EQ(renderer->SharedMaterial()->MainColor(), Color::White()) << renderer->Owner().Name();
    // The rig covers its first second.
    StepSeconds(1.5);
    user.Save("room");
    // The count is reported at intervals, so a whole one has to pass before the event can be
    // expected.
    StepSeconds(StreamingAnalyzer::REPORT_INTERVAL);
    EXPECT_THAT(UsageEvents(), Contains(HasSubstr("streaming_receive_count"))) << "the test packets are counted";
}

TEST_F(StreamingScene, TheRoomsTestPacketsTurnTheMarkedObjectAndAreCounted) {
    Open(VRType::Swipe);
    WaitForTheRoom();
    auto* rotater = FindComponent<StreamingRotater>();
    ASSERT_TRUE(rotater);
    const float before = ToEuler(rotater->Owner().transform.LocalRotation()).y;
    constexpr int PACKETS = 7;
    // Sent without a frame in between, so that all seven fall into one report. The text awaited
    // below names the full count and would not match a report split into 3 and 4.
    for (int i = 0; i < PACKETS; ++i)
        server.Send(wire::Call{.objectId = 1004,
                               .method = "receive",
                               .marker = RpcMarker::Operatable,
                               .arguments = {std::vector<std::uint8_t>(64, 1)},
                               .reliable = false});
    const std::string report = "streaming_receive_count {\"count\":" + std::to_string(PACKETS) + "}";
    // Two intervals leave room for a report that went out just before the packets came.
    ASSERT_TRUE(StepUntil([&] { return std::ranges::count(UsageEvents(), report) == 1; },
                          2 * StreamingAnalyzer::REPORT_INTERVAL))
        << testing::PrintToString(UsageEvents());
    // Seven packets at 6 degrees each turn the object by 42 degrees.
    EXPECT_NEAR(ToEuler(rotater->Owner().transform.LocalRotation()).y, before + PACKETS * 6.0f, 0.01)
        << "6 degrees a packet";
}

// Failed connects follow each other at once: all three, and the popup, must come in less time than
// a single pause between joins. Without a Welcome no join may be sent.
TEST_F(StreamingScene, ThreeFailedConnectsGiveUpWithoutWaiting) {
    failedConnects = 3;
    Open(VRType::Swipe);
    ASSERT_TRUE(StepUntil([&] { return hellos > 0; }, 5));
    // Taken after the first hello, so that the change of scene does not count towards the time.
    const double start = Clock::Time();
    user.WaitUntil("the failure", [&] { return ShowsPopupWith("通信環境の設定をご確認ください"); });
    EXPECT_LT(Clock::Time() - start, StreamingSceneController::JOIN_RETRY_SECONDS);
    EXPECT_EQ(hellos, 3);
    EXPECT_TRUE(joinedRooms.empty());
    EXPECT_TRUE(user.SeesTextContaining(StreamingSceneController::CONNECT_FAILED_MESSAGE));
    // The event name is spelled as the scene sends it; the two must be changed together.
    EXPECT_THAT(UsageEvents(), Contains(HasSubstr("streming_error")));
    EXPECT_FALSE(FindComponent<FPSSender>());
}

TEST_F(StreamingScene, ThreeFailedJoinsWaitBetweenThemAndGiveUp) {
    failedJoins = 3;
    Open(VRType::Swipe);
    user.WaitUntil("the failure", [&] { return ShowsPopupWith("通信環境の設定をご確認ください"); }, 15);
    ASSERT_EQ(joinTimes.size(), 3u);
    // Three joins have two pauses between them, hence twice the retry time. The 0.05 allows for
    // the steps of the clock.
    EXPECT_GE(joinTimes.back() - firstJoinAt, 2 * StreamingSceneController::JOIN_RETRY_SECONDS - 0.05);
    // A refused join does not drop the connection, so one hello serves all three.
    EXPECT_EQ(hellos, 1);
}

// The digit inside "room-1" is not picked out: text that does not parse as a number gives 0, not
// 1.
TEST_F(StreamingScene, ARoomNameThatIsNoNumberJoinsRoomZero) {
    Open(VRType::Swipe, "room-1");
    WaitForTheRoom();
    EXPECT_EQ(joinedRooms, std::vector<std::uint64_t>{0});
}

TEST_F(StreamingScene, TheBackKeyAsksInTheFlatViewAndNotWhileAPopupIsOpen) {
    Open(VRType::Swipe);
    WaitForTheRoom();
    user.PressBack();
    user.WaitFor(StreamingSceneController::BACK_CONFIRM_MESSAGE);
    StepSeconds(1.5);
    user.Save("back-confirm");
    // The second press meets the open question and must neither stack another popup nor close this
    // one.
    user.PressBack();
    StepFrames(5);
    EXPECT_EQ(FindComponents<BasePopup>().size(), 1u);
    user.Tap("キャンセル");
    user.WaitUntilGone(StreamingSceneController::BACK_CONFIRM_MESSAGE);
    // Cancelling keeps the fan in the room; neither exit may have been started.
    EXPECT_TRUE(FindComponent<StreamingSceneController>());
    EXPECT_FALSE(FindComponent<RemoveHMDSceneController>());
}

TEST_F(StreamingScene, TheBackKeyInTheHeadsetViewAsksToTakeItOff) {
    Open(VRType::BothEye);
    WaitForTheRoom();
    user.Save("headset");
    user.PressBack();
    ASSERT_TRUE(StepUntil([] { return FindComponent<RemoveHMDSceneController>() != nullptr; }, 5));
    // The headset view goes straight to the removal scene, without the question of the flat view.
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
}

}  // namespace
}  // namespace selvik
