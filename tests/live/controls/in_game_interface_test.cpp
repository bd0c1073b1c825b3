/*
 * Uses the built interface as a viewer would, with taps, drags and a turned head, and saves
 * pictures of its states. FlatInterface sets up the swipe view and HeadsetInterface the two-eye
 * view, both on top of ControlsTest, and each waits before its tests begin. Fades and slides take
 * time, so the tests step past an animation before they compare its final values.
 */
#include "live/camera/view_mode_change.h"
#include "live/controls/controls_fixture.h"
#include "live/controls/in_game_menu_open.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/ui_on_off_switcher.h"
#include "platform/render/screen.h"
#include "platform/ui/box.h"
#include "support/driver.h"

namespace selvik {
namespace {

/// The flat interface of the swipe view, as the user sees and taps it.
struct FlatInterface : ControlsTest {
    FlatInterface() {
        SetUpAt({0, 1, -4}, 0, VRType::Swipe);
        // The first test expects full opacity with no wait of its own, so the interface has to be
        // settled by the end of this step.
        StepSeconds(1.2);
    }

    // Looked up afresh on each call, as are the accessors built on it. They dereference what they
    // find, so they need the swipe interface to be standing.
    SceneObject& Ui() const { return *Root()->Owner().Find("InGamePlaneUI(Clone)"); }
    UIOnOffSwitcher& Switcher() const { return *Ui().GetComponent<UIOnOffSwitcher>(); }
    float Alpha() const { return Ui().Find("Hideable")->GetComponent<UiGroup>()->Alpha(); }
    SceneObject& Interactive() const { return *Ui().Find("Hideable/Interactive"); }
    /// The venue, away from every control.
    Vec2 Venue() const { return Screen::Size() * Vec2(0.5f, 0.62f); }
    void TapVenue() {
        user.TapAt(Venue());
        // Long enough for the fade to end: the tests compare Alpha() with 0 and 1 straight
        // afterwards.
        StepSeconds(0.4);
    }

    Driver user{"in-game-interface"};
};

TEST_F(FlatInterface, ATapHidesTheInterfaceAndTheNextShowsIt) {
    EXPECT_FLOAT_EQ(Alpha(), 1);
    TapVenue();
    EXPECT_FALSE(Switcher().IsShowing());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Opacity alone would leave the controls in place unseen, so the object that holds them must
    // be inactive too.
    EXPECT_FALSE(Interactive().IsActiveSelf());
    TapVenue();
    EXPECT_TRUE(Switcher().IsShowing());
    EXPECT_FLOAT_EQ(Alpha(), 1);
    EXPECT_TRUE(Interactive().IsActiveSelf());

    // A drag turns the view and leaves the interface alone.
    const float yaw = ToEuler(Eye().GetTransform().Rotation()).y;
    // A drag over a quarter of the screen's width should turn the view by about 25 degrees.
    // DeltaAngle keeps the comparison right if the yaw wraps round.
    user.Drag(Venue(), Venue() + Vec2(Screen::Size().x * 0.25f, 0));
    StepSeconds(0.4);
    EXPECT_TRUE(Switcher().IsShowing());
    EXPECT_NEAR(DeltaAngle(yaw, ToEuler(Eye().GetTransform().Rotation()).y), 25, 3);
}

TEST_F(FlatInterface, TheTapThatPutsTheKeyboardAwayLeavesTheInterface) {
    // The first tap is spent on clearing this flag and the interface stays; only the second tap
    // hides it.
    Switcher().VisibleKeyboard = true;
    TapVenue();
    EXPECT_TRUE(Switcher().IsShowing());
    EXPECT_FALSE(Switcher().VisibleKeyboard);
    TapVenue();
    EXPECT_FALSE(Switcher().IsShowing());
}

TEST_F(FlatInterface, TheGreetingTurnHidesItForGood) {
    Ui().GetComponent<InGameUIRoot>()->HideUiForGreeting();
    EXPECT_FALSE(Ui().Find("Hideable")->IsActiveSelf());
    // Two taps, since one could be the hiding half of the toggle and prove nothing. Hideable
    // itself is inactive here, whereas an ordinary tap changes its opacity and the Interactive
    // child.
    TapVenue();
    TapVenue();
    EXPECT_FALSE(Ui().Find("Hideable")->IsActiveSelf());
}

TEST_F(FlatInterface, TheMenuSlidesOpenAndShut) {
    auto& menu = *Ui().Find("Hideable/Menu");
    auto& panel = *menu.Find("MenuPanel");
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_TRUE(menu.Find("MenuButton/OpenIcon")->IsActiveSelf());
    user.Save("interface");

    user.Tap("MenuButton");
    StepSeconds(0.3);
    EXPECT_TRUE(menu.GetComponent<InGameMenuOpen>()->IsOpen());
    EXPECT_TRUE(panel.IsActiveSelf());
    // The resting place of the slide, compared exactly, so the 0.3 seconds before it must cover
    // the whole movement.
    EXPECT_EQ(panel.GetComponent<Box>()->Offset(), Vec2(0, -168));
    EXPECT_TRUE(menu.Find("MenuButton/CloseIcon")->IsActiveSelf());
    EXPECT_TRUE(user.Sees("席を移動する"));
    user.Save("menu-open");

    user.Tap("MenuButton");
    StepSeconds(0.3);
    EXPECT_FALSE(panel.IsActiveSelf());
    EXPECT_TRUE(menu.Find("MenuButton/OpenIcon")->IsActiveSelf());
}

/// The headset's panel and the panel that asks to take the phone out.
struct HeadsetInterface : ControlsTest {
    HeadsetInterface() {
        SetUpAt({0, 1, -4}, 0, VRType::BothEye);
        StepSeconds(1.2);
    }

    Driver user{"in-game-headset"};
};

TEST_F(HeadsetInterface, PicturesOfThePanelAndTheInfo) {
    // Looking down at the panel, once it has faded in.
    MobileCameraRig::Instance->GetTransform().SetLocalRotation(FromEuler({43, 0, 0}));
    // The margin of 0.1 puts the check past the end of the fade, where Alpha() must have reached
    // 1.
    StepSeconds(VRInGameUI::DURATION + 0.1);
    EXPECT_FLOAT_EQ(FindComponent<VRInGameUI>()->Alpha(), 1);
    EXPECT_TRUE(user.Sees("General/Recenter")) << "in sight";
    user.Save("panel");

    // The identity rotation, as the w component comes first: the viewer looks straight ahead
    // again.
    MobileCameraRig::Instance->GetTransform().SetLocalRotation(Quat(1, 0, 0, 0));
    ViewModeChange::Switch();
    StepFrames(3);
    ASSERT_TRUE(FindObject("VRTo2DInfo(Clone)"));
    user.Save("to-2d-info");
}

}  // namespace
}  // namespace selvik
