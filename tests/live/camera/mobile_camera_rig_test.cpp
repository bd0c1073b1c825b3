#include "live/camera/mobile_camera_rig.h"

#include "live/camera/recenter_buttons.h"
#include "live/camera/swipe_camera.h"
#include "live/controls/controls_fixture.h"
#include "platform/render/screen.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

using Drag = UIDragEventHandler;

std::vector<std::string> EventsNamed(std::string_view prefix) {
    std::vector<std::string> found;
    for (auto& event : UsageEvents())
        if (event.starts_with(prefix)) found.push_back(event);
    return found;
}

TEST_F(ControlsTest, RecenteringInTheSwipeViewRestoresTheBaseExactly) {
    SetUpAt({0, 1, -4}, 30, VRType::Swipe);
    auto& eye = Eye().GetTransform();
    eye.SetRotation(FromEuler({20, 100, 5}));
    MobileCameraRig::Instance->Recenter();
    EXPECT_TRUE(SameRotation(eye.Rotation(), AngleAxis(30, UP)));
}

TEST_F(ControlsTest, RecenteringInTheHeadsetKeepsTheHeadsPitchAndRoll) {
    SetUpAt({0, 1, -4}, 30, VRType::BothEye);
    auto& eye = Eye().GetTransform();
    // The head turned well away, and looks down with a tilt.
    eye.SetLocalRotation(FromEuler({20, 70, 5}));
    MobileCameraRig::Instance->Recenter();
    const Vec3 euler = ToEuler(eye.Rotation());
    EXPECT_NEAR(DeltaAngle(euler.y, 30), 0, 0.01f);
    EXPECT_NEAR(DeltaAngle(euler.x, 20), 0, 0.01f);
    EXPECT_NEAR(DeltaAngle(euler.z, 5), 0, 0.01f);

    // A new base from the set-up's Euler angles.
    MobileCameraRig::Instance->Recenter(Vec3(0, -90, 0));
    EXPECT_NEAR(DeltaAngle(ToEuler(eye.Rotation()).y, -90), 0, 0.01f);
}

TEST_F(ControlsTest, RecenteringWithoutAViewModeIsAProgrammingError) {
    SetUpAt({0, 1, -4}, 0, VRType::Swipe);
    option->VRType.reset();
    EXPECT_THROW(MobileCameraRig::Instance->Recenter(), std::logic_error);
}

TEST_F(ControlsTest, TheCoverGoesAfterTheFirstSecond) {
    SetUpAt({0, 1, -4}, 0, VRType::Swipe);
    auto& rig = MobileCameraRig::Instance->Owner();
    EXPECT_TRUE(rig.Find("EyeCamera/Blocker"));
    StepSeconds(1.1);
    EXPECT_FALSE(rig.Find("EyeCamera/Blocker"));
}

TEST_F(ControlsTest, SwipingTurnsTheViewWithinSixtyDegreesUpAndDown) {
    SetUpAt({0, 1, -4}, 0, VRType::Swipe);
    auto& eye = Eye().GetTransform();
    const Vec2 size = Screen::Size();
    const Vec2 start = size * 0.5f;
    const auto angles = [&] {
        const Vec3 euler = ToEuler(eye.Rotation());
        return Vec2(DeltaAngle(0, euler.x), DeltaAngle(0, euler.y));
    };
    Drag::OnBeginDragEvent::Instance(start).PublishGlobal();

    struct Step {
        Vec2 by;
        Vec2 pitchAndYaw;
    };
    // A drag across the screen turns by 100 degrees; up looks up (negative pitch), right turns right.
    for (const auto& [by, expected] : {Step{{0.5f, 0}, {0, 50}}, Step{{0, 0.3f}, {-30, 0}}, Step{{0, 0.9f}, {-60, 0}},
                                       Step{{0, -0.8f}, {60, 0}}, Step{{-0.25f, -0.2f}, {20, -25}}}) {
        Drag::OnDragEvent::Instance(start + by * size).PublishGlobal();
        EXPECT_NEAR(angles().x, expected.x, 0.01f) << by.x << ", " << by.y;
        EXPECT_NEAR(angles().y, expected.y, 0.01f) << by.x << ", " << by.y;
    }

    // Held at the limit, and back from it at once: each step starts from the drag's own starting angles.
    Drag::OnDragEvent::Instance(start + Vec2(0, 0.9f) * size).PublishGlobal();
    Drag::OnDragEvent::Instance(start + Vec2(0, 0.1f) * size).PublishGlobal();
    EXPECT_NEAR(angles().x, -10, 0.01f);

    // The next drag goes on from where the last one left the camera.
    Drag::OnBeginDragEvent::Instance(start).PublishGlobal();
    Drag::OnDragEvent::Instance(start + Vec2(0, 0.4f) * size).PublishGlobal();
    EXPECT_NEAR(angles().x, -50, 0.01f);
}

TEST_F(ControlsTest, TheRecenterButtonsTurnTheViewAndSaySo) {
    SetUpAt({0, 1, -4}, 0, VRType::BothEye);
    auto& buttons = SceneObject::Create("Buttons");
    auto& gauge = buttons.AddComponent<EyeSelectButtonWithGauge>();
    gauge.isStay = true;
    auto& delayed = buttons.AddComponent<DelayedRecenter>();
    StepFrames();
    ASSERT_TRUE(gauge.SelectedAction);

    // The headset drives the camera itself, so the rig stands turned away instead.
    auto& eye = Eye().GetTransform();
    MobileCameraRig::Instance->GetTransform().SetRotation(AngleAxis(80, UP));
    const auto before = EventsNamed("recenter").size();
    // Looked at until it fires; it stays full while the recenter waits.
    for (int frame = 0; frame < 200 && !delayed.IsRequested(); ++frame) {
        gauge.Select();
        StepFrames();
    }
    ASSERT_TRUE(delayed.IsRequested());
    gauge.Unselect();
    EXPECT_GE(gauge.Progress(), 1);
    // The user looks ahead for a moment first; a second press meanwhile changes nothing.
    StepSeconds(2);
    gauge.SelectedAction();
    EXPECT_TRUE(delayed.IsRequested());
    EXPECT_NEAR(DeltaAngle(ToEuler(eye.Rotation()).y, 80), 0, 0.01f);
    ASSERT_TRUE(StepUntil([&] { return !delayed.IsRequested(); }, 2));
    EXPECT_NEAR(DeltaAngle(ToEuler(eye.Rotation()).y, 0), 0, 0.01f);
    EXPECT_EQ(EventsNamed("recenter").size(), before + 1);
    EXPECT_EQ(EventsNamed("recenter").back(), R"(recenter {"mode":"VR"})");
    EXPECT_EQ(gauge.Progress(), 0) << "the button is ready for the next time";

    // The flat interface's button turns at once.
    InGameUserControlSetupper::DeleteUserControl();
    StepFrames();
    SetUpAt({0, 1, -4}, 0, VRType::Swipe);
    auto& flat = SceneObject::Create("FlatButton");
    auto& element = flat.AddComponent<SelectElement>();
    flat.AddComponent<RecenterUI>();
    StepFrames();
    Eye().GetTransform().SetRotation(FromEuler({30, 80, 0}));
    element.SelectedAction();
    EXPECT_TRUE(SameRotation(Eye().GetTransform().Rotation(), Quat(1, 0, 0, 0)));
    EXPECT_EQ(EventsNamed("recenter").back(), R"(recenter {"mode":"PLANE"})");
}

}  // namespace
}  // namespace selvik
