/*
 * Drives the switch between the headset view and the flat swipe view in both directions. Leaving
 * the headset shows an info panel and waits for a lifted finger or a thirty-second limit, unless
 * the visit ends or the room asks the user to leave. Entering it goes through a question popup
 * that can be accepted, cancelled or destroyed. The fixtures tell the views apart by the component
 * on the eye camera, which changes when the controls are rebuilt.
 */
#include "live/camera/view_mode_change.h"

#include <algorithm>

#include <SDL.h>

#include "core/app/application_initializer.h"
#include "core/app/application_manager.h"
#include "core/popups/popup_director.h"
#include "live/camera/swipe_camera.h"
#include "live/controls/controls_fixture.h"
#include "platform/input/internal/events.h"
#include "platform/room/zrk_network.h"
#include "realtime/camera/recenter.h"
#include "realtime/connection/real_time_server_connector.h"
#include "realtime/protocol/room_data_extension.h"
#include "support/driver.h"
#include "support/memory_room.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

/// Lifts a finger in its next frame, ahead of the routines that ask whether one was. Without a window nothing else
/// begins the input's frames, so it does that too.
class FingerLift : public Component {
public:
    void Lift() { pending = true; }

private:
    void OnUpdate() override {
        InputEvents::BeginFrame();
        // The exchange clears the request as it reads it, so one Lift gives one touch in one
        // frame.
        if (!std::exchange(pending, false)) return;
        SDL_Event event{};
        // SDL_Event is a union whose structs all begin with the type, so setting tfinger.type also
        // sets event.type. Down and up go out in the same frame, which makes the lift visible at
        // once.
        event.tfinger = {.type = SDL_FINGERDOWN, .fingerId = 9, .x = 0.5f, .y = 0.5f};
        InputEvents::Handle(event);
        event.tfinger.type = SDL_FINGERUP;
        InputEvents::Handle(event);
    }

    bool pending = false;
};

struct ViewModeSwitch : ControlsTest {
    ViewModeSwitch() { SetUpAt({2, 1, -4}, 30, VRType::BothEye); }

    static SceneObject* InfoPanel() { return FindObject("VRTo2DInfo(Clone)"); }
    // Root() is tested first, because this is polled on frames of the switch when there may be no
    // controls to ask for an eye.
    static bool IsSwipeView() { return Root() && Eye().Owner().GetComponent<SwipeCamera>(); }

    /// Starts the switch from the headset, and checks what the user sees while it waits.
    void BeginSwitchTo2D() {
        ViewModeChange::Switch();
        StepFrames();
        ASSERT_TRUE(InfoPanel());
        EXPECT_EQ(MobileCameraRig::Instance->GetTransform().Position(), ViewModeChange::HIDDEN_RIG_POSITION);
        EXPECT_FLOAT_EQ(Eye().farClip, 1000);
        const auto& eye = Eye().GetTransform();
        EXPECT_NEAR(glm::distance(InfoPanel()->transform.Position(), eye.Position() + eye.Forward() * 5.0f), 0, 1e-3);
    }

    // Member initialisers run before the constructor body, so this component exists before SetUpAt
    // builds the controls.
    FingerLift& finger = SceneObject::Create("Finger").AddComponent<FingerLift>();
};

TEST_F(ViewModeSwitch, TheHeadsetGivesWayToTheSwipeViewOnTheFirstLiftedFinger) {
    const Vec3 place = Root()->Owner().transform.Position();
    BeginSwitchTo2D();
    // Without a finger, five seconds change nothing; the lift alone must bring the switch here,
    // well short of the time limit.
    StepSeconds(5);
    EXPECT_TRUE(InfoPanel());
    EXPECT_FALSE(IsSwipeView());

    finger.Lift();
    ASSERT_TRUE(StepUntil(IsSwipeView));
    StepFrames();
    EXPECT_FALSE(InfoPanel());
    EXPECT_EQ(option->VRType, VRType::Swipe);
    EXPECT_EQ(Root()->Owner().transform.Position(), place);
    // The new swipe view's penlight palette reports its first colour after it.
    EXPECT_TRUE(std::ranges::count(UsageEvents(), R"(change_view_mode {"mode":"PLANE"})") == 1);
}

TEST_F(ViewModeSwitch, TheWaitingPanelStaysAheadOfTheTurningHeadAndReadsTheRightWay) {
    BeginSwitchTo2D();
    const auto& sheet = InfoPanel()->Find("Sheet")->transform;
    const auto& eye = Eye().GetTransform();
    // A world sheet is read by an eye that looks along its forward.
    EXPECT_GT(dot(sheet.Forward(), eye.Forward()), 0.999f);

    Eye().GetTransform().SetLocalRotation(AngleAxis(70, UP));
    StepSeconds(3);
    // The panel gets three seconds to come round to the turned head, and the tolerance is wider
    // than the one it is held to at the start.
    EXPECT_NEAR(glm::distance(InfoPanel()->transform.Position(), eye.Position() + eye.Forward() * 5.0f), 0, 0.05f);
    EXPECT_GT(dot(sheet.Forward(), eye.Forward()), 0.999f);
}

TEST_F(ViewModeSwitch, TheSwitchComesByItselfAfterThirtySeconds) {
    BeginSwitchTo2D();
    // 29 seconds and then at most 2 more put the switch close to the thirty-second mark from both
    // sides.
    StepSeconds(29);
    EXPECT_FALSE(IsSwipeView());
    ASSERT_TRUE(StepUntil(IsSwipeView, 2));
}

TEST_F(ViewModeSwitch, TheSwitchEndsQuietlyWithTheVisit) {
    BeginSwitchTo2D();
    InGameOptionObject::Instance->Owner().Destroy();
    StepFrames(3);
    finger.Lift();
    // Both triggers are tried after the option object is gone: a lifted finger, and a wait longer
    // than the time limit.
    StepSeconds(31);
    EXPECT_FALSE(InfoPanel());
    EXPECT_FALSE(IsSwipeView());
}

/// In a room whose operator has asked the user to leave.
struct ViewModeSwitchInRoom : ViewModeSwitch {
    ViewModeSwitchInRoom() {
        // The handler is set before the connection is made, so the join is answered with a room
        // whose leave_user is true from the start.
        server.onReceive = [this](const wire::Message& message) {
            if (std::holds_alternative<wire::Join>(message))
                server.Send(wire::Joined{.room = {.Id = 42, .Parameter = {{"leave_user", true}}}, .playerId = 7});
        };
        RealTimeServerConnector::Create();
        StepFrames();
        auto connector = RealTimeServerConnector::Instance();
        // The connector is passed as a parameter and not captured: parameters are copied into the
        // coroutine's frame, while captures would vanish with the temporary lambda at its first
        // suspension.
        const auto connected = connector->StartRoutine([](Ref<RealTimeServerConnector> connector) -> Task<> {
            co_await connector->ConnectServer("memory", 7000, true);
            co_await connector->JoinRoom(42, {.m_playerId = 7, .m_parameters = {{"rl", 0}}});
        }(connector));
        EXPECT_TRUE(StepUntil([&] { return connected.IsDone() && ZrkNetworkCore::Room(); }, 5));
    }
    // Members are destroyed after this body runs, so the client disconnects while the room server
    // still exists.
    ~ViewModeSwitchInRoom() override { ZrkNetwork::DisconnectServer(); }

    MemoryRoom server;
};

TEST_F(ViewModeSwitchInRoom, TheSwitchWaitsWhileTheUserIsAskedToLeave) {
    BeginSwitchTo2D();
    finger.Lift();
    StepSeconds(40);
    EXPECT_FALSE(IsSwipeView());
    EXPECT_TRUE(InfoPanel());

    // The thirty seconds count only from when the request is withdrawn.
    server.Send(wire::RoomParametersChanged{{{"leave_user", false}}});
    // The default of true makes a missing parameter count as still asked, so this waits until the
    // client has really received false.
    ASSERT_TRUE(StepUntil(
        [] { return !RoomDataExtension::GetCustomParameterValue<bool>(ZrkNetworkCore::Room(), "leave_user", true); }));
    // 40 seconds have already passed, yet 25 more must not be enough; the switch has to come
    // within the 6 after that, which spans the thirty.
    StepSeconds(25);
    EXPECT_FALSE(IsSwipeView());
    ASSERT_TRUE(StepUntil(IsSwipeView, 6));
}

/// From a flat view back to the headset, through the question popup.
struct SwitchToHeadset : ControlsTest {
    SwitchToHeadset() {
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        SetUpAt({2, 1, -4}, 30, VRType::Swipe);
    }

    static bool IsSwipeView() { return Root() && Eye().Owner().GetComponent<SwipeCamera>(); }
    static bool IsHeadsetView() { return Root() && Eye().Owner().GetComponent<HMDTappedRecenter>(); }
    bool IsAsking() const { return user.SeesTextContaining("VRをONにします"); }

    Driver user{"view-mode-change"};
};

TEST_F(SwitchToHeadset, TheQuestionStaysUntilTheHeadsetControlsExist) {
    ViewModeChange::Switch();
    user.WaitUntil("the question", [&] { return IsAsking(); });
    user.Tap("OK");
    for (int frame = 0; frame < 300 && IsAsking(); ++frame) {
        EXPECT_TRUE(IsAsking() || IsHeadsetView());
        StepFrames();
    }
    EXPECT_FALSE(IsAsking());
    // No frame is stepped since the question was found gone, so the headset controls must exist in
    // the first state without it.
    EXPECT_TRUE(IsHeadsetView());
    EXPECT_EQ(option->VRType, VRType::BothEye);
    EXPECT_EQ(UsageEvents().back(), R"(change_view_mode {"mode":"VR"})");
}

TEST_F(SwitchToHeadset, CancelKeepsTheFlatView) {
    ViewModeChange::Switch();
    user.WaitUntil("the question", [&] { return IsAsking(); });
    user.Tap("キャンセル");
    user.WaitUntil("the question to close", [&] { return !IsAsking(); });
    StepFrames(5);
    EXPECT_EQ(option->VRType, VRType::Swipe);
    EXPECT_TRUE(IsSwipeView());
}

TEST_F(SwitchToHeadset, AQuestionThatASceneChangeTakesAwayLeavesNothingWaiting) {
    // SwitchToVR is started directly here to get a handle whose end can be polled.
    const auto switching = ApplicationManager::Instance().StartRoutine(ViewModeChange::SwitchToVR());
    user.WaitUntil("the question", [&] { return IsAsking(); });
    // The popup goes without either button being tapped. The routine must still finish, and must
    // leave the view mode as it was.
    PopupDirector::Instance().DestroyAllPopup();
    ASSERT_TRUE(StepUntil([&] { return switching.IsDone(); }));
    EXPECT_EQ(option->VRType, VRType::Swipe);
    EXPECT_TRUE(IsSwipeView());
}

}  // namespace
}  // namespace selvik
