/*
 * Checks the ways out of a visit: the leave button, a leave request with its countdown, and the
 * scenes shown after the headset view or a removal. Visit creates the option object that the exits
 * read, and its view decides between a confirmation or popup in flat views and the RemoveHMD scene
 * in the headset view. A fake shell notes where the app is sent instead of going there, so the
 * visit's scene stays alive after a flat exit. Several tests lean on that to show that a second
 * exit in the same visit is refused.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/app/application_initializer.h"
#include "core/popups/popup_director.h"
#include "core/scenes/scene_manager.h"
#include "core/util/resources_util.h"
#include "core/util/scene_object_util.h"
#include "core/visit/in_game_option.h"
#include "live/exits/exit_scenes.h"
#include "live/exits/go_to_home.h"
#include "live/exits/leave_user_controller.h"
#include "live/exits/leave_user_ui.h"
#include "live/exits/live_exit.h"
#include "platform/render/screen.h"
#include "platform/render/view/camera.h"
#include "platform/scene/search.h"
#include "platform/scene/template.h"
#include "platform/ui/image.h"
#include "realtime/camera/vr_front_ui.h"
#include "service/events/event_status.h"
#include "support/concert.h"
#include "support/driver.h"
#include "support/fake_shell.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Counts over the whole usage log, which may hold entries from before. Tests therefore take the
// count first and expect it to grow by one, not to equal one.
long GoToHomeLogs() {
    const auto events = UsageEvents();
    return std::ranges::count_if(events, [](const std::string& event) { return event.starts_with("gotohome"); });
}

/// Stands for the gaze engineer's button, which fires its action when selected.
class LeaveButtonElement final : public SelectElement {};

/// A visit in the given view, in an event scene with the app's popups and a shell that notes where it is sent.
class Exits : public testing::Test {
protected:
    Exits() {
        RegisterLayers();
        // The element has to be registered before SelectLeaveButton spawns it, because the YAML
        // there refers to it by name.
        ComponentRegistry::Add<LeaveButtonElement>();
        ApplicationInitializer::InstantiateObject("Popup/PopupDirector");
        StepFrames();
    }

    // An empty view leaves VRType unset, a case that the exits treat as a flat view. Calling this
    // again starts a new visit, which may be left once more.
    void Visit(std::optional<VRType> view) {
        auto option = std::make_shared<InGameOption>();
        option->VRType = view;
        EventFacts facts;
        facts.Title = TITLE;
        option->EventStatus = std::make_shared<EventStatus>(std::make_shared<LiveEvent>(facts), std::nullopt,
                                                            std::nullopt, std::nullopt, std::nullopt);
        InGameOptionObject::Create<InGameOptionObject>(option);
    }

    /// Selects the leave button of the in-game interface, as gaze or a tap would.
    void SelectLeaveButton() {
        // Made at the first call and used again for as long as it exists, so a test can select the
        // same button twice in one visit. The frames stepped after spawning let GoToHome attach
        // its action, which the assertion below relies on.
        if (!leaveButton) {
            leaveButton =
                *SpawnYaml("{LeaveButtonElement: {}, GoToHome: {selectButton: .}}").GetComponent<LeaveButtonElement>();
            StepFrames();
        }
        ASSERT_TRUE(leaveButton->SelectedAction);
        leaveButton->SelectedAction();
        StepFrames();
    }

    /// The scene that the exit changed to, once it is there.
    template <class Controller>
    Controller* WaitForScene() {
        (void)StepUntil([] { return FindComponent<Controller>() != nullptr; }, 5);
        // Null when the scene did not come within the limit, since the result of the wait is
        // dropped. Callers have to check the pointer before they use it.
        return FindComponent<Controller>();
    }

    // The tail looks like a markup tag, and the tests wait for the title including it, so the tag
    // counts as plain text.
    static constexpr char TITLE[] = "星降るステージ <size=90>";
    Ref<LeaveButtonElement> leaveButton;

    // Members are initialized before the constructor's body runs, so the shell is in place before
    // the popup director is created.
    FakeShell& shell = FakeShell::Create();
    Driver user{"live-exits-" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name())};
};

// Outside a visit Begin agrees each time it is asked. Within one it agrees once and then refuses,
// until a new option object starts the next visit.
TEST_F(Exits, OnlyTheFirstExitOfAVisitGoes) {
    EXPECT_TRUE(LiveExit::Begin()) << "outside a visit";
    EXPECT_TRUE(LiveExit::Begin());
    Visit(VRType::Swipe);
    EXPECT_TRUE(LiveExit::Begin());
    EXPECT_FALSE(LiveExit::Begin());
    Visit(VRType::Swipe);
    EXPECT_TRUE(LiveExit::Begin()) << "the next visit";
}

TEST_F(Exits, TheLeaveButtonOfTheHeadsetViewLeavesAtOnceThroughRemoveHMD) {
    Visit(VRType::BothEye);
    // Taken after the visit starts and before the button is selected, so the difference comes from
    // the button alone.
    const auto logged = GoToHomeLogs();
    SelectLeaveButton();
    EXPECT_EQ(GoToHomeLogs(), logged + 1);
    auto* scene = WaitForScene<RemoveHMDSceneController>();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->fromRegistryScene());
    EXPECT_TRUE(user.Sees("画面タップでチケット一覧に戻ります"));
    EXPECT_FALSE(InGameOptionObject::Instance) << "every scene of the visit was replaced";
}

// Covers the swipe view, the single-eye view and a visit with no view set, which shows as -1 in
// the trace. Each of them has to ask before it leaves.
TEST_F(Exits, TheLeaveButtonOfTheFlatViewsAsksFirst) {
    for (const std::optional<VRType> view :
         {std::optional(VRType::Swipe), std::optional(VRType::SingleEye), std::optional<VRType>()}) {
        SCOPED_TRACE(view ? static_cast<int>(*view) : -1);
        Visit(view);
        const auto logged = GoToHomeLogs();
        SelectLeaveButton();
        user.WaitFor(GoToHome::CONFIRM_TO_MAIN);
        if (!view) {
            StepSeconds(0.5);
            user.Save("leave-confirmation");
        };
        user.Tap("キャンセル");
        user.WaitUntilGone(GoToHome::CONFIRM_TO_MAIN);
        // Cancelling logs nothing and must not use up the visit's one exit. The second round, in
        // the same visit, could not leave otherwise.
        EXPECT_EQ(GoToHomeLogs(), logged);
        EXPECT_THAT(shell.scenes, IsEmpty());

        SelectLeaveButton();
        user.Tap("OK");
        EXPECT_EQ(GoToHomeLogs(), logged + 1);
        EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
        // The shell keeps its notes across the loop, so they are cleared for the exact match of
        // the next view.
        shell.scenes.clear();
    }
}

TEST_F(Exits, ALeaveRequestCountsDownFiveSecondsInAPopupAndLeavesOnce) {
    Visit(VRType::Swipe);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    // The controller is a temporary that is gone at the end of this statement, so the countdown
    // has to run on without it.
    LeaveUserController().RequestLeave();
    user.WaitFor(TITLE);
    auto* countdown = FindComponent<LeaveUserUICommon>();
    ASSERT_TRUE(countdown);
    auto& gauge = *countdown->Owner().Find("Dial/Gauge")->GetComponent<Image>();
    auto& hand = countdown->Owner().Find("Dial/Hand")->transform;
    StepSeconds(2.5);
    user.Save("leave-countdown-popup");
    // After 2.5 of the 5 seconds the gauge is half full and the hand has turned 180 degrees. The
    // angle is compared without its sign, because 180 and -180 describe the same half turn.
    EXPECT_NEAR(gauge.Fill(), 0.5, 0.05);
    EXPECT_NEAR(std::abs(ToEuler(hand.LocalRotation()).z), 180, 10) << "half a turn";
    // A back key under the countdown leads nowhere else.
    user.PressBack();
    EXPECT_THAT(shell.scenes, IsEmpty());
    // Brings the total to 4.8 seconds, just short of the end. The next half second makes it 5.3,
    // by which time the exit must have gone.
    StepSeconds(2.3);
    EXPECT_THAT(shell.scenes, IsEmpty());
    StepSeconds(0.5);
    EXPECT_FLOAT_EQ(gauge.Fill(), 1);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    // Three more seconds show that a finished countdown does not fire again.
    StepSeconds(3);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
}

TEST_F(Exits, ALeaveRequestInTheHeadsetViewGoesThroughRemoveHMDWithItsOwnText) {
    Visit(VRType::BothEye);
    // The eye that the rig would hold, for the picture.
    auto& eye = SceneObject::Create("Eye");
    eye.SetTag(Camera::MAIN_TAG);
    eye.AddComponent<Camera>();
    LeaveUserController().RequestLeave();
    StepFrames();
    auto* countdown = FindComponent<LeaveUserUICommon>();
    ASSERT_TRUE(countdown);
    // In the headset view the countdown hangs on a panel before the eye, not in a popup.
    EXPECT_FALSE(PopupDirector::Instance().IsShowPopup());
    auto& front = *countdown->Owner().Parent()->GetComponent<VRFrontUI>();
    front.SetTargetTransform(eye);
    // Puts the panel in front of the eye at once, so the picture does not depend on how far it has
    // followed.
    front.SnapToTarget();
    StepSeconds(1);

    user.Save("leave-countdown-panel");
    // One second has already passed, so this wait ends well beyond the countdown.
    StepSeconds(LeaveUserUICommon::TIMER_SECONDS + 0.2);
    auto* scene = WaitForScene<RemoveHMDSceneController>();
    ASSERT_TRUE(scene);
    EXPECT_FALSE(scene->fromRegistryScene());
    EXPECT_TRUE(user.Sees("画面タップでチケット一覧に戻ります"));
}

TEST_F(Exits, OfTwoExitsThatMeetOnlyTheFirstChangesScene) {
    // The room's leave request arrives while the main scene that the leave button asked for is loading.
    Visit(VRType::Swipe);
    SelectLeaveButton();
    user.Tap("OK");
    EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
    // The shell has only noted the main scene, so the visit is still running and the countdown
    // opens as usual. It is the exit at its end that gets refused.
    LeaveUserController().RequestLeave();
    user.WaitFor(TITLE);
    StepSeconds(LeaveUserUICommon::TIMER_SECONDS + 1);
    EXPECT_THAT(shell.scenes, ElementsAre("main alone")) << "the countdown's end came second";
}

/// The "RemoveHMD" scene as an exit enters it: the parameter, and whether the fan taps.
struct RemoveHMDCase {
    const char* name;
    IParam param;
    // True taps the screen; false leaves it alone until the scene moves on by itself.
    bool taps;
    const char* text;
    // The shell's note for the target; "alone" stands for a change that clears the other scenes.
    const char* goesTo;
};

class RemoveHMD : public Exits, public testing::WithParamInterface<RemoveHMDCase> {};

// Starts in landscape, so the portrait check at the end proves that the scene turned the screen
// itself. One second before the automatic move nothing may have happened, and half a second after
// it the target must be noted.
TEST_P(RemoveHMD, LeadsOnAfterATapOrAMinuteInAFlatPortraitScreen) {
    const auto& given = GetParam();
    // As the headset view left it.
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    SelvikSceneManager::Instance().ChangeScene<RemoveHMDSceneController>(given.param, true);
    ASSERT_TRUE(WaitForScene<RemoveHMDSceneController>());
    user.WaitFor(given.text);
    if (std::string_view(given.name) == "Plain") user.Save("remove-hmd");
    if (given.taps) {
        StepSeconds(1);
        user.TapAt(Screen::Size() / 2.0f);
        StepFrames(3);
    } else {
        StepSeconds(RemoveHMDSceneController::AUTO_MOVE_SECONDS - 1);
        EXPECT_THAT(shell.scenes, IsEmpty());
        StepSeconds(1.5);
    }
    EXPECT_THAT(shell.scenes, ElementsAre(given.goesTo));
    EXPECT_FALSE(Screen::IsLandscape());
}

// Plain and Tapped share the default text and target and differ in how they move on. Message
// replaces the text but not the target, while FromRegistry changes both.
INSTANTIATE_TEST_SUITE_P(
    Exits, RemoveHMD,
    testing::Values(RemoveHMDCase{"Plain", {}, false, "画面タップでチケット一覧に戻ります", "main alone"},
                    RemoveHMDCase{"Tapped", {}, true, "画面タップでチケット一覧に戻ります", "main alone"},
                    RemoveHMDCase{"Message", RemoveHMDSceneParam{.Message = "通信が切れました"}, true,
                                  "通信が切れました", "main alone"},
                    RemoveHMDCase{"FromRegistry", RemoveHMDSceneParam{.FromRegistryScene = true}, false,
                                  "画面タップでタイトル画面に戻ります", "registry alone"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Exits, TheKickedSceneKeepsItsOwnTextForAnEmptyMessageAndAddsTheMainScene) {
    // The empty message comes first and must fall back to the scene's own text, while the other
    // one is shown as given.
    for (const std::string message : {"", "運営により退出となりました"}) {
        SelvikSceneManager::Instance().ChangeScene<InGameKicked2dSceneController>(
            InGameKicked2dSceneParam{.Message = message}, true);
        ASSERT_TRUE(WaitForScene<InGameKicked2dSceneController>());
        StepFrames(2);
        const std::string shown =
            message.empty() ? "ご参加ありがとうございました。\nチケット一覧に戻ります。" : message;
        user.WaitFor(shown);
        if (message.empty()) user.Save("kicked");
        // The second tap stands for an impatient user and must not add another scene change.
        user.Tap("OK");
        user.Tap("OK");
        EXPECT_THAT(shell.scenes, ElementsAre("main")) << "once, and without clearing every scene";
        shell.scenes.clear();
    }
}

/// The viewing-method scene enters a venue with no event status; its exits still go, without a title.
TEST_F(Exits, AVisitWithoutAnEventStatusStillLeaves) {
    for (const auto view : {VRType::Swipe, VRType::BothEye}) {
        SCOPED_TRACE(static_cast<int>(view));
        auto option = std::make_shared<InGameOption>();
        option->VRType = view;
        InGameOptionObject::Create<InGameOptionObject>(option);
        LeaveUserController().RequestLeave();
        StepFrames();
        ASSERT_TRUE(FindComponent<LeaveUserUICommon>());
        // With no event status there is no title to wait for, so the countdown is found by its
        // component and simply run past its end.
        StepSeconds(LeaveUserUICommon::TIMER_SECONDS + 1);
        if (view == VRType::Swipe) {
            EXPECT_THAT(shell.scenes, ElementsAre("main alone"));
        } else {
            EXPECT_TRUE(WaitForScene<RemoveHMDSceneController>());
        }
        shell.scenes.clear();
        // After the swipe view the option object is still there, because the fake shell replaced
        // nothing, and it has to go before the next round. After the headset view the scene change
        // may have removed it already, hence the check.
        if (InGameOptionObject::Instance) InGameOptionObject::Instance->Owner().Destroy();
        StepFrames();
    }
}

}  // namespace
}  // namespace selvik
