#include <gmock/gmock.h>

#include "core/visit/in_game_option.h"
#include "live/audience/audience_root.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/camera/swipe_camera.h"
#include "live/camera/view_mode_change.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/in_game_user_control_setupper.h"
#include "live/exits/go_to_home.h"
#include "live/hearts/heart_count_cache.h"
#include "live/hearts/total_heart_ui.h"
#include "live/room/mobile_room_setupper.h"
#include "live/seats/position_changer.h"
#include "live/vr_ui/vr_in_game_ui.h"
#include "platform/render/screen.h"
#include "platform/render/view/xr_display.h"
#include "platform/scene/search.h"
#include "realtime/camera/single_eye_camera.h"
#include "support/fan.h"
#include "support/run_to_end.h"

namespace selvik {
namespace {

using namespace testing;

constexpr char OPEN_LIVE[] = "CORVI 1st LIVE「星降る夜に」";
constexpr char ASK_FOR_VR[] = "VRをONにします\nよろしいですか？";

/// A fan who watches with the phone in a headset: the panel below her line of sight and its gaze buttons.
class VrJourney : public Test {
protected:
    VrJourney() { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }

    static Camera& Eye() { return MobileCameraRig::Instance->CameraComponent(); }
    static bool IsHeadsetView() {
        return MobileCameraRig::Instance && FindComponent<VRInGameUI>() && XrDisplay::Current().IsStereo();
    }
    static bool IsSwipeView() { return MobileCameraRig::Instance && Eye().Owner().GetComponent<SwipeCamera>(); }

    /// How far the eye must turn to look at `point`, in degrees: to the right, and down.
    static Vec2 TurnTo(Vec3 point) {
        const auto& eye = Eye().GetTransform();
        const Vec3 local = glm::inverse(eye.Rotation()) * (point - eye.Position());
        return {glm::degrees(std::atan2(local.x, local.z)),
                glm::degrees(-std::atan2(local.y, std::hypot(local.x, local.z)))};
    }
    /// Turns the head by the mouse until the eye looks at `point`, learning how far a drag turns it.
    void LookAt(Vec3 point) {
        // A drag up turns the head down, as if the finger pulled the view.
        Vec2 pixelsPerDegree(Screen::Size().y / 100.0f, -Screen::Size().y / 100.0f);
        for (int step = 0; step < 20; ++step) {
            const Vec2 error = TurnTo(point);
            if (std::abs(error.x) < 0.5f && std::abs(error.y) < 0.5f) return;
            const Vec2 by = error * pixelsPerDegree;
            fan.Look(glm::round(by));
            // The eye eases after the head over the next frames.
            StepSeconds(0.3);
            const Vec2 turned = error - TurnTo(point);
            for (int axis = 0; axis < 2; ++axis) {
                const float learned = std::abs(turned[axis]) > 0.5f ? by[axis] / turned[axis] : 0;
                if (std::abs(by[axis]) >= 4 && learned * pixelsPerDegree[axis] > 0 &&
                    std::abs(learned) < std::abs(pixelsPerDegree[axis]) * 3 &&
                    std::abs(learned) > std::abs(pixelsPerDegree[axis]) / 3)
                    pixelsPerDegree[axis] = learned;
            }
        }
        const Vec2 error = TurnTo(point);
        ASSERT_LT(std::abs(error.x) + std::abs(error.y), 2) << "the head does not turn to it";
    }
    void LookAt(const Component& target) { LookAt(target.Owner().transform.Position()); }
    /// That far below the horizon, keeping the heading: 40 degrees is the panel's middle, where no button is.
    void LookDown(float degrees = 40) {
        const auto& eye = Eye().GetTransform();
        LookAt(eye.Position() +
               FromEuler({degrees, glm::degrees(std::atan2(eye.Forward().x, eye.Forward().z)), 0}) * FORWARD);
    }
    static float PanelAlpha() { return FindComponent<VRInGameUI>()->Alpha(); }

    Fan fan{std::string("vr/") + UnitTest::GetInstance()->current_test_info()->name()};
};

TEST_F(VrJourney, ThePanelTheGazeTheSwipeViewAndOffTheHeadset) {
    fan.Arrive();
    fan.OpenHowToWatch(OPEN_LIVE, "VRで見る");
    fan.Tap("VRで見る");
    fan.WaitUntil("the download's question",
                  [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); });
    fan.Tap("OK");
    fan.WaitUntil("the headset view", [] { return FindComponent<MobileRoomSetupper>() && IsHeadsetView(); }, 120);
    ASSERT_EQ(InGameOptionObject::Option()->VRType, VRType::BothEye);
    StepSeconds(MobileCameraRig::BLOCKER_SECONDS + 0.5);

    // Two eye images side by side, of the same venue from eyes a little apart.
    const auto picture = fan.Capture();
    fan.Save("two-eyes");
    const int width = picture.width, height = picture.height;
    const auto pixel = [&](int x, int y) { return picture.At(x, y); };
    int same = 0, lit = 0, samples = 0;
    for (int y = height / 8; y < height * 7 / 8; y += height / 16)
        for (int x = width / 16; x < width / 2 - width / 16; x += width / 32, ++samples) {
            const auto left = pixel(x, y), right = pixel(x + width / 2, y);
            if (left == right) ++same;
            if (left.r + left.g + left.b > 0.25f) ++lit;
        }
    EXPECT_GT(lit, samples / 4) << "a lit venue in the left eye";
    EXPECT_LT(same, samples) << "two eyes, not one picture twice";

    // The panel hides while she looks ahead and shows when she looks down.
    EXPECT_EQ(PanelAlpha(), 0);
    LookDown();
    fan.WaitUntil("the panel", [] { return PanelAlpha() == 1; });
    fan.Save("panel");

    // A seat change by gaze: she looks at the button until its gauge fires.
    auto& root = *FindComponent<AudienceRoot>();
    const Vec3 seat = root.Owner().transform.Position();
    LookAt(*FindComponent<PositionChanger>());
    fan.WaitUntil("the next seat", [&] { return glm::distance(root.Owner().transform.Position(), seat) > 0.01f; }, 5);
    // The button fires again for as long as she looks at it.
    LookDown(0);
    // The move fades out and in, and turns her to the new seat's front.
    StepSeconds(2);
    fan.Save("seat-changed");

    // The view-mode button asks her to take the phone out, and a tap gives the swipe view.
    // The new seat turned her, and the eye may still be easing after the head: she looks down until the panel shows.
    for (int attempt = 0; attempt < 5 && !(FindComponent<VRInGameUI>() && PanelAlpha() == 1); ++attempt) {
        LookDown();
        StepSeconds(0.5);
    }
    fan.WaitUntil("the panel at the new seat", [] { return FindComponent<VRInGameUI>() && PanelAlpha() == 1; });
    LookAt(*FindComponent<ViewModeChange>());
    fan.WaitUntil(
        "the request to take the phone out",
        [&] { return fan.SeesTextContaining("スマートフォンをゴーグルから外してください"); }, 5);
    fan.Save("take-the-phone-out");
    fan.TapAt(Vec2(Screen::Size()) / 2.0f);
    fan.WaitUntil("the swipe view", [&] { return IsSwipeView() && fan.CanTap("MenuButton"); }, 5);
    EXPECT_EQ(InGameOptionObject::Option()->VRType, VRType::Swipe);
    EXPECT_FALSE(XrDisplay::Current().IsStereo());
    fan.SaveAtRest("swipe-view");

    // And back, through the menu and its question.
    fan.Tap("MenuButton");
    fan.Tap("VRモードで見る");
    fan.WaitUntil("the question", [&] { return fan.Sees(ASK_FOR_VR); });
    fan.Save("back-to-vr");
    fan.Tap("OK");
    fan.WaitUntil("the headset view again", IsHeadsetView, 5);
    EXPECT_EQ(InGameOptionObject::Option()->VRType, VRType::BothEye);
    StepSeconds(MobileCameraRig::BLOCKER_SECONDS + 0.5);

    // Leaving by gaze asks her to take the headset off; a tap leads to the tickets.
    LookDown();
    fan.WaitUntil("the panel again", [] { return PanelAlpha() == 1; });
    const auto leaves = FindComponents<GoToHome>();
    ASSERT_THAT(leaves, SizeIs(1));
    LookAt(*leaves.front());
    fan.WaitUntil("the headset removal", [&] { return fan.SeesTextContaining("ゴーグルを外してください"); }, 5);
    fan.SaveAtRest("remove-headset");
    fan.TapAt(Vec2(Screen::Size()) / 2.0f);
    fan.WaitUntil("the tickets", [&] { return fan.CanTap("所持チケット"); }, 20);
    EXPECT_FALSE(XrDisplay::Current().IsStereo());
    fan.SaveAtRest("home");
}

TEST_F(VrJourney, ANewVisitLooksAheadWhereverTheLastLeftTheHead) {
    fan.Arrive();
    for (int visit = 1; visit <= 2; ++visit) {
        // A tap on the tab while the list reloads can open the other tab's detail, which has no Enter.
        for (int attempt = 1;; ++attempt) try {
                fan.OpenHowToWatch(OPEN_LIVE, "VRで見る");
                break;
            } catch (const std::runtime_error&) {
                if (attempt == 3 || !fan.CanTap("Close")) throw;
                fan.Tap("Close");
                fan.WaitForTickets();
            }
        fan.Tap("VRで見る");
        const auto asked = [&] { return fan.SeesTextContaining("データのダウンロードを開始します"); };
        fan.WaitUntil("the download's question or the headset view", [&] { return asked() || IsHeadsetView(); }, 10);
        if (asked()) fan.Tap("OK");
        fan.WaitUntil("the headset view", [] { return FindComponent<MobileRoomSetupper>() && IsHeadsetView(); }, 120);
        StepSeconds(MobileCameraRig::BLOCKER_SECONDS + 0.5);
        fan.Save(fmt::format("visit-{}", visit));
        // Level, whatever the head did before she put the phone into the headset.
        const Vec3 ahead = Eye().GetTransform().Forward();
        EXPECT_LT(std::abs(glm::degrees(std::asin(ahead.y))), 5) << "visit " << visit;
        // She ends the visit looking at the floor, and takes the headset off.
        LookDown(70);
        fan.PressBack();
        fan.WaitUntil("the headset removal", [&] { return fan.SeesTextContaining("ゴーグルを外してください"); }, 5);
        fan.TapAt(Vec2(Screen::Size()) / 2.0f);
        fan.WaitForTickets();
    }
}

/// The single-eye view has no button of its own on this road, so the test sets the visit's option to it and builds
/// the controls again: the flat interface with the headset's heart total.
TEST_F(VrJourney, TheSingleEyeViewShowsTheFlatInterfaceWithTheHeadsetsHeartTotal) {
    fan.Arrive();
    fan.EnterLiveByTaps(OPEN_LIVE);
    // The visit's option asks for the single-eye view, and the controls are built again for it where she sits.
    auto& option = *InGameOptionObject::Option();
    option.VRType = VRType::SingleEye;
    const auto& seat = FindComponent<AudienceRoot>()->Owner().transform;
    const Vec3 position = seat.Position();
    const Quat rotation = seat.Rotation();
    InGameUserControlSetupper::DeleteUserControl();
    RunToEnd(InGameUserControlSetupper::SetUp({.position = position,
                                               .rotation = rotation,
                                               .vrType = VRType::SingleEye,
                                               .usePenlight = true,
                                               .usePositionChange = true}));
    fan.WaitUntil(
        "the flat interface",
        [&] { return FindComponent<InGameUIRoot>() && MobileCameraRig::Instance && fan.Sees("TotalHeartVR"); }, 120);
    EXPECT_TRUE(Eye().Owner().GetComponent<SingleEyeCamera>());
    EXPECT_FALSE(FindComponent<VRInGameUI>()) << "no headset panel";
    EXPECT_FALSE(XrDisplay::Current().IsStereo());
    EXPECT_FALSE(fan.Sees("TotalHeart")) << "the swipe view's counter";
    EXPECT_TRUE(fan.CanTap("CommentField"));
    // The heart button raises the counter that shows.
    const auto* counter = FindObject("TotalHeartVR")->GetComponent<TotalHeartUI>();
    ASSERT_TRUE(counter);
    const int before = HeartCountCache::Data()->GetTotalHeartCount();
    fan.Tap("HeartButton");
    fan.WaitUntil("the total", [&] { return fan.Sees(std::to_string(before + 1)); }, 5);
    fan.SaveAtRest("single-eye");
}

}  // namespace
}  // namespace selvik
