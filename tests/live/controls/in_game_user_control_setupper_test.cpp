/*
 * Builds, rebuilds and deletes the user controls through InGameUserControlSetupper and checks the
 * objects that result. SetUpAt makes the first build from explicit settings; DeleteUserControl
 * followed by CreateVRCamera or Create2DCamera rebuilds from the option and from what was
 * remembered. The tests follow the state that has to survive such a switch (pose, culling mask,
 * penlight, seat change) and the state that has to go (fader, gauge, old root). Frames are stepped
 * after a deletion wherever a test needs the old objects to be gone.
 */
#include "live/controls/in_game_user_control_setupper.h"

#include <gmock/gmock.h>

#include "live/camera/swipe_camera.h"
#include "live/controls/controls_fixture.h"
#include "live/controls/in_game_ui_root.h"
#include "live/gaze/eye_raycaster.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/penlight/my_penlight.h"
#include "live/seats/position_changer.h"
#include "platform/scene/template.h"
#include "platform/ui/widgets/button.h"
#include "presentation/lights/image_fader.h"
#include "realtime/camera/recenter.h"
#include "realtime/camera/single_eye_camera.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

// What one view mode should put on the eye camera and which interface it should create. In each
// row of the Modes list one of the three flags is set, and the test also checks that the other
// components are absent.
struct ViewModeCase {
    VRType vrType;
    const char* ui;
    bool hasHeadsetTap;
    bool hasGyro;
    bool hasSwipe;
};

class SetUpByViewMode : public ControlsTest, public testing::WithParamInterface<ViewModeCase> {};

TEST_P(SetUpByViewMode, PutsTheRigAndInterfaceForTheModeUnderTheRootAtTheSeat) {
    const auto& mode = GetParam();
    const Vec3 seat{2, 1, -4};
    // The mask differs from the helper's default of -1, so finding 0b1011 on the camera shows that
    // it was passed through.
    SetUpAt(seat, 30, mode.vrType, true, true, 0b1011);

    // If the venue's camera stayed active, two cameras would compete to be the main one.
    EXPECT_FALSE(venueCamera.IsActiveSelf());
    auto* root = Root();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->Owner().transform.Position(), seat);
    EXPECT_TRUE(SameRotation(root->Owner().transform.Rotation(), AngleAxis(30, UP)));
    ASSERT_TRUE(MobileCameraRig::Instance);
    EXPECT_EQ(MobileCameraRig::Instance->Owner().Parent(), &root->Owner());

    Camera& eye = Eye();
    EXPECT_EQ(Camera::Main(), &eye);
    EXPECT_EQ(eye.cullingMask, 0b1011);
    EXPECT_FLOAT_EQ(eye.nearClip, 0.2f);
    EXPECT_FLOAT_EQ(eye.farClip, 300);
    // hasHeadsetTap stands for two components, since the tap recentre and the gaze raycaster are
    // expected together.
    EXPECT_EQ(eye.Owner().GetComponent<HMDTappedRecenter>() != nullptr, mode.hasHeadsetTap);
    EXPECT_EQ(eye.Owner().GetComponent<EyeRaycaster>() != nullptr, mode.hasHeadsetTap);
    EXPECT_EQ(eye.Owner().GetComponent<SingleEyeCamera>() != nullptr, mode.hasGyro);
    EXPECT_EQ(eye.Owner().GetComponent<SwipeCamera>() != nullptr, mode.hasSwipe);
    // Recentred to the seat: the camera looks the way the seat faces.
    EXPECT_NEAR(DeltaAngle(ToEuler(eye.GetTransform().Rotation()).y, 30), 0, 0.01f);

    EXPECT_TRUE(root->Owner().GetComponentInChildren<MyPenlight>());
    auto* ui = root->Owner().Find(mode.ui);
    ASSERT_TRUE(ui) << mode.ui;
    // Single eye and swipe use the same interface object, so its name can't tell them apart; the
    // mode it reports does.
    EXPECT_EQ(ui->GetComponent<InGameUIRoot>()->CurrentVrType(), mode.vrType);

    // The fader sits on the camera's axis, just beyond the near plane.
    auto* fader = eye.Owner().GetComponentInChildren<ImageFader>(Inactive::Include);
    ASSERT_TRUE(fader);
    EXPECT_EQ(fader->Owner().Parent(), &eye.Owner());
    // With the near plane at 0.2 the fader is expected at a depth of 0.22. At less than 0.2 it
    // would be clipped and the picture would never go dark. The search includes inactive objects
    // so that a fader which isn't in use is found too.
    EXPECT_NEAR(glm::distance(fader->Owner().transform.LocalPosition(), Vec3(0, 0, 0.22f)), 0, 1e-5);
    EXPECT_EQ(InGameUserControlSetupper::CurrentFader(), fader);
}

INSTANTIATE_TEST_SUITE_P(Modes, SetUpByViewMode,
                         testing::Values(ViewModeCase{VRType::BothEye, "InGameUI(Clone)", true, false, false},
                                         ViewModeCase{VRType::SingleEye, "InGamePlaneUI(Clone)", false, true, false},
                                         ViewModeCase{VRType::Swipe, "InGamePlaneUI(Clone)", false, false, true}));

TEST_F(ControlsTest, AnUnknownViewModeSetsNoCameraModeButBuildsTheRest) {
    // 7 is none of the three modes tested above. No camera mode component may be chosen for it,
    // yet the interface and the fader must still be there.
    SetUpAt({0, 1, -4}, 0, static_cast<VRType>(7));
    auto* root = Root();
    ASSERT_TRUE(root);
    auto& eye = Eye().Owner();
    EXPECT_FALSE(eye.GetComponent<HMDTappedRecenter>() || eye.GetComponent<SingleEyeCamera>() ||
                 eye.GetComponent<SwipeCamera>());
    EXPECT_TRUE(root->Owner().GetComponentInChildren<InGameUIRoot>());
    EXPECT_TRUE(eye.GetComponentInChildren<ImageFader>(Inactive::Include));
}

TEST_F(ControlsTest, TheHeadsetPanelHangsBelowTheLineOfSightTurnedToTheViewer) {
    SetUpAt({0, 1, -4}, 0, VRType::BothEye);
    auto* ui = Root()->Owner().Find("InGameUI(Clone)");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->transform.LocalPosition(), InGameUserControlSetupper::VR_UI_POSITION);
    // Turned by 180 degrees about the vertical so that its front points back at the viewer.
    EXPECT_TRUE(SameRotation(ui->transform.LocalRotation(), AngleAxis(180, UP)));
}

TEST_F(ControlsTest, WithoutPenlightOrSeatChangeTheControlsGiveWay) {
    // The flat interface hides the palette's parent and shows a disabled seat button; the headset panel hides both.
    SetUpAt({0, 1, -4}, 0, VRType::Swipe, false, false);
    auto& flat = *Root()->Owner().Find("InGamePlaneUI(Clone)");
    // The search covers inactive objects as well, so this shows that the penlight was not made at
    // all, rather than made and hidden.
    EXPECT_FALSE(Root()->Owner().GetComponentInChildren<MyPenlight>(Inactive::Include));
    auto* seatButton = flat.Find("Hideable/Menu/MenuPanel/PositionChange")->GetComponent<Button>();
    ASSERT_TRUE(seatButton);
    EXPECT_FALSE(seatButton->IsInteractable());

    InGameUserControlSetupper::DeleteUserControl();
    // The old root has to be gone before the next lookups, which are for the headset interface
    // under the new one.
    StepFrames();
    SetUpAt({0, 1, -4}, 0, VRType::BothEye, false, false);
    auto& headset = *Root()->Owner().Find("InGameUI(Clone)");
    EXPECT_FALSE(headset.GetComponentInChildren<PositionChanger>(Inactive::Include)->Owner().IsActiveSelf());
}

TEST_F(ControlsTest, TheSwitchesRebuildWhereTheRootStoodWithTheSameSettings) {
    SetUpAt({0, 1, -4}, 0, VRType::Swipe, true, true, 0b111);
    // Carried away from the seat, as a show does.
    const Vec3 place{3, 2, 1};
    const Quat turn = AngleAxis(75, UP);
    // Neither the position nor the turn matches the seat given to SetUpAt, so a rebuild that went
    // back to the seat would be noticed.
    Root()->Owner().transform.SetPosition(place);
    Root()->Owner().transform.SetRotation(turn);

    InGameUserControlSetupper::DeleteUserControl();
    option->VRType = VRType::BothEye;
    // Takes no settings: the mode comes from the option, while the mask 0b111, the penlight and
    // the seat change must be remembered from the set-up.
    Run(InGameUserControlSetupper::CreateVRCamera());
    StepFrames();
    EXPECT_EQ(Root()->Owner().transform.Position(), place);
    EXPECT_TRUE(SameRotation(Root()->Owner().transform.Rotation(), turn));
    EXPECT_EQ(Eye().cullingMask, 0b111);
    EXPECT_TRUE(Eye().Owner().GetComponent<HMDTappedRecenter>());
    EXPECT_TRUE(Root()->Owner().GetComponentInChildren<MyPenlight>());
    EXPECT_TRUE(Root()->Owner().GetComponentInChildren<PositionChanger>(Inactive::Include)->Owner().IsActiveSelf());

    // Those who need the controls hear when they are there again, with their interface ready.
    std::vector<VRType> built;
    // The handler looks up the new interface and dereferences it, so the message may be sent only
    // once that interface is in place.
    const auto listening = InGameUserControlSetupper::ControlsCreated::ReceiveGlobal([&] {
        built.push_back(Root()->Owner().GetComponentInChildren<InGameUIRoot>(Inactive::Include)->CurrentVrType());
    });
    InGameUserControlSetupper::DeleteUserControl();
    option->VRType = VRType::Swipe;
    Run(InGameUserControlSetupper::Create2DCamera());
    StepFrames();
    // Exactly one message, and already with the new mode. Anything sent during the deletion would
    // add an entry or find no interface.
    EXPECT_THAT(built, testing::ElementsAre(VRType::Swipe));
    EXPECT_EQ(FindComponents<AudienceRoot>().size(), 1u);
    EXPECT_EQ(Root()->Owner().transform.Position(), place);
    EXPECT_TRUE(SameRotation(Root()->Owner().transform.Rotation(), turn));
    EXPECT_EQ(Eye().cullingMask, 0b111);
    EXPECT_TRUE(Eye().Owner().GetComponent<SwipeCamera>());
    EXPECT_TRUE(Root()->Owner().GetComponentInChildren<MyPenlight>());
}

TEST_F(ControlsTest, DeletingLetsGoOfThoseWaitingOnTheFaderAndReportsAMissingRoot) {
    SetUpAt({0, 1, -4}, 0, VRType::Swipe);
    int faded = 0;
    // A move that waits for the dark, as the greeting's do.
    const Vec3 place{3, 0, -6};
    // Three frames are far too few for this fade, so the callback can't have run by itself when
    // the controls are deleted.
    InGameUserControlSetupper::CurrentFader()->FadeOut(5, [&] {
        ++faded;
        // Root() passes over a root that is being destroyed. The move therefore works only if the
        // deletion lets the waiting callback run before it destroys the root.
        if (auto* root = Root()) root->Owner().transform.SetPosition(place);
    });
    StepFrames(3);
    InGameUserControlSetupper::DeleteUserControl();
    // Checked before any frame is stepped: the callback has to run inside DeleteUserControl, and
    // just once.
    EXPECT_EQ(faded, 1);
    StepFrames();
    EXPECT_FALSE(Root());
    EXPECT_FALSE(InGameUserControlSetupper::CurrentFader());
    Run(InGameUserControlSetupper::Create2DCamera());
    StepFrames();
    // The old root is gone by now, so its pose must have been kept, and read after the callback
    // moved it. Read earlier, it would give the seat at (0, 1, -4) instead of (3, 0, -6).
    EXPECT_EQ(Root()->Owner().transform.Position(), place) << "the new controls stand where the move went";
    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();

    // The capture starts when the controls are already gone, so the line must come from the call
    // below, which finds no root.
    const LogCapture log;
    InGameUserControlSetupper::DeleteUserControl();
    EXPECT_TRUE(std::ranges::any_of(log.Lines(), [](const std::string& line) {
        return line.find("AudienceRoot is not found.") != std::string::npos;
    }));
}

/// With the gauges of the greeting and talk screens.
struct WithGauge : ControlsTest {
    // Counts the gauges in the scene rather than trusting timeUI, which can refer to one at most
    // and wouldn't reveal a leftover.
    static std::size_t Gauges() { return FindComponents<RemainingTimeUI>().size(); }
};

TEST_F(WithGauge, TheGaugeComesOnlyWhenAskedAndReplacesTheLastOne) {
    SetUpAt({0, 1, -4}, 0, VRType::Swipe, true, true, -1, false);
    EXPECT_EQ(Gauges(), 0u);
    EXPECT_FALSE(InGameUserControlSetupper::timeUI);

    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    // Penlight and seat change are off here, so the gauge depends on the timer setting alone.
    SetUpAt({0, 1, -4}, 0, VRType::BothEye, false, false, -1, true);
    ASSERT_TRUE(InGameUserControlSetupper::timeUI);
    auto& gauge = InGameUserControlSetupper::timeUI->Owner();
    EXPECT_EQ(gauge.Parent(), &Root()->Owner());
    EXPECT_EQ(gauge.Name(), "RemainingTimeUIFor3D(Clone)");
    // Placed for the headset view.
    EXPECT_FLOAT_EQ(gauge.transform.LocalScale().x, 0.003f);

    // A set-up while the last one's gauge still stands takes its place.
    SetUpAt({0, 1, -4}, 0, VRType::SingleEye, false, false, -1, true);
    // The headset gauge was still standing when this set-up began. A count of 1 together with the
    // flat gauge's name shows that it was replaced, not joined by a second.
    EXPECT_EQ(Gauges(), 1u);
    EXPECT_EQ(InGameUserControlSetupper::timeUI->Owner().Name(), "RemainingTimeUI(Clone)");

    // The gauge goes with the controls, and so does the reference.
    InGameUserControlSetupper::DeleteUserControl();
    // Two calls, matching the two set-ups made since the last deletion.
    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    EXPECT_EQ(Gauges(), 0u);
    EXPECT_FALSE(InGameUserControlSetupper::timeUI);
}

TEST_F(ControlsTest, WithoutTheInteractionInterfaceItsControlsAreOff) {
    // Changed after the option was handed over in the fixture's constructor; the set-ups below
    // have to read the new value.
    option->IsShowInteractionUi = false;
    for (const auto vrType : {VRType::Swipe, VRType::BothEye}) {
        SetUpAt({0, 1, -4}, 0, vrType);
        auto* ui = Root()->Owner().GetComponentInChildren<InGameUIRoot>();
        ASSERT_TRUE(ui);
        EXPECT_FALSE(ui->Owner()
                         .Find(vrType == VRType::Swipe ? "Hideable/Interactive" : "Panel/Content/Interactive")
                         ->IsActiveSelf());
        // Clears the way for the next mode, so that Root() in the next round gives the controls
        // just built.
        InGameUserControlSetupper::DeleteUserControl();
        StepFrames();
    }
}

TEST_F(ControlsTest, TheGreetingTurnPutsTheHeadsetInterfacesAway) {
    for (const auto vrType : {VRType::BothEye, VRType::SingleEye}) {
        SetUpAt({0, 1, -4}, 0, vrType);
        auto* ui = Root()->Owner().GetComponentInChildren<InGameUIRoot>();
        ui->HideUiForGreeting();
        // The whole interface object goes inactive here. In swipe mode it is the Hideable child
        // that does, although single eye uses the same flat interface.
        EXPECT_FALSE(ui->Owner().IsActiveSelf());
        InGameUserControlSetupper::DeleteUserControl();
        StepFrames();
    }
}

TEST_F(ControlsTest, AnEventMayPlaceTheHeadsetPanelItself) {
    // Installed before the set-up, which reads the position while it builds the panel. These
    // values must then stand in place of VR_UI_POSITION.
    InstallContent("Corvi", {{"ScriptableObjects/LiveUI/VRUISetting.yaml", "localPosition: [0.1, -0.5, 0.6]\n"}});
    SetUpAt({0, 1, -4}, 0, VRType::BothEye);
    auto* ui = Root()->Owner().Find("InGameUI(Clone)");
    ASSERT_TRUE(ui);
    EXPECT_NEAR(glm::distance(ui->transform.LocalPosition(), Vec3(0.1f, -0.5f, 0.6f)), 0, 1e-5);
}

}  // namespace
}  // namespace selvik
