/*
 * Checks the button that moves the user from seat to seat, and the small components that turn or
 * move objects along with the view. SeatChange puts the button and the PositionChanger on one
 * object, and its Press runs the button's action and reads the seat from the newest usage event.
 * Trackers runs the same test for both panel trackers, and the last tests cover what sets these
 * apart, the spinner and the head tracker.
 */
#include "live/seats/position_changer.h"

#include "live/controls/controls_fixture.h"
#include "live/seats/trackers.h"
#include "platform/input/head_pose.h"
#include "support/scene_files.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

struct SeatChange : ControlsTest {
    /// Presses the seat button and gives the seat that the root moved to, by the analytics.
    std::string Press() {
        // The changer learns its root from Initialize, so each test calls that before the first
        // press.
        button.SelectedAction();
        return UsageEvents().back();
    }

    SceneObject& root = SceneObject::Create("AudienceRoot");
    SceneObject& buttonObject = SceneObject::Create("PositionChange");
    SelectElement& button = buttonObject.AddComponent<SelectElement>();
    PositionChanger& changer = buttonObject.AddComponent<PositionChanger>();
};

TEST_F(SeatChange, PressesGoRoundTheSeatsFromWhereTheRootStands) {
    // The changer finds its index by comparing the root's position with the seats, so the root has
    // to be placed before Initialize.
    root.transform.SetPosition(params->userSeatPositions[1]);
    changer.Initialize(root);
    EXPECT_EQ(changer.CurrentIndex(), 1);
    // From seat 1 the presses lead to 2, then round to 0 and back to 1.
    for (const int seat : {2, 0, 1}) {
        EXPECT_EQ(Press(), R"(change_position {"position":)" + std::to_string(seat) + "}");
        EXPECT_EQ(root.transform.Position(), params->userSeatPositions[seat]);
        EXPECT_TRUE(SameRotation(root.transform.Rotation(), AngleAxis(params->userSeatRotations[seat], UP)));
    }
}

TEST_F(SeatChange, ARootAtNoSeatCountsFromTheFirst) {
    // Matches none of the seats, so the index falls back to 0 and the first press leads to seat 1,
    // not to seat 0.
    root.transform.SetPosition({1, 1, -4});
    changer.Initialize(root);
    EXPECT_EQ(changer.CurrentIndex(), 0);
    EXPECT_EQ(Press(), R"(change_position {"position":1})");
    EXPECT_EQ(root.transform.Position(), params->userSeatPositions[1]);
}

TEST_F(SeatChange, AVenueWithFewerAnglesThanSeatsFacesTheRestAhead) {
    // One angle for several seats: seat 1 has none, so the press has to turn the root to the
    // identity rotation instead of reading beyond the list.
    params->userSeatRotations = {10};
    root.transform.SetPosition(params->userSeatPositions[0]);
    changer.Initialize(root);
    Press();
    EXPECT_EQ(root.transform.Position(), params->userSeatPositions[1]);
    EXPECT_TRUE(SameRotation(root.transform.Rotation(), Quat(1, 0, 0, 0)));
}

template <class Tracker>
struct Trackers : ControlsTest {
    Trackers() {
        // The panel starts at eye height but 3 to the side, while its target lies 5 ahead, so it
        // has about 5.83 to go.
        venueCamera.transform.SetPosition({0, 1.5f, 0});
        panel.transform.SetPosition({3, 1.5f, 0});
    }

    SceneObject& panel = SceneObject::Create("Panel");
    Tracker& tracker = panel.AddComponent<Tracker>();
};

using TrackerTypes = testing::Types<VRFowardTracker, VRFowardLimitTracker>;
TYPED_TEST_SUITE(Trackers, TrackerTypes);

TYPED_TEST(Trackers, APanelCatchesUpHalfWayInAThirdOfASecondFacingTheViewer) {
    const Vec3 eye{0, 1.5f, 0};
    const Vec3 target = eye + FORWARD * 5.0f;
    // The fixture depends on the template's type, so its members are reached through "this".
    const float start = glm::distance(this->panel.transform.Position(), target);
    // Twenty frames are a third of a second, after which about 2.9 of the 5.83 should be left.
    StepFrames(20);
    const float left = glm::distance(this->panel.transform.Position(), target);
    EXPECT_NEAR(left / start, 0.5f, 0.05f);
    const Vec3 toEye = Normalized(eye - this->panel.transform.Position());
    // The dot product of two unit vectors is 1 only when they point the same way.
    EXPECT_NEAR(glm::dot(this->panel.transform.Forward(), toEye), 1, 1e-4);
}

TEST_F(ControlsTest, TheLevelTrackerStaysLevelWhenTheViewerLooksUp) {
    // A negative pitch looks up. The free tracker's target then lies 5 away at 45 degrees, at a
    // height of about 3.5, which is why 3 is the bound below.
    venueCamera.transform.SetRotation(FromEuler({-45, 0, 0}));
    auto& level = SceneObject::Create("Level");
    level.AddComponent<VRFowardLimitTracker>();
    auto& free = SceneObject::Create("Free");
    free.AddComponent<VRFowardTracker>();
    // With the distance halved every third of a second, some thirty halvings leave far less than
    // the tolerance.
    StepSeconds(10);
    EXPECT_NEAR(glm::distance(level.transform.Position(), Vec3(0, 0, 5)), 0, 1e-3);
    EXPECT_GT(free.transform.Position().y, 3);
}

TEST_F(ControlsTest, TheSpinnerAndTheHeadTrackerMoveTheirObjects) {
    SceneFiles files{{{"Spinner.yaml", "TargetRotater: {rotationSpeed: [0, 90, 0]}"}}};
    auto& spinner = files.Spawn("Spinner");
    StepSeconds(0.5);
    // 90 degrees a second for half a second make 45. A frame turns 1.5 degrees, so the margin
    // covers one frame too many or too few.
    EXPECT_NEAR(DeltaAngle(0, ToEuler(spinner.transform.LocalRotation()).y), 45, 2);

    auto& head = SceneObject::Create("Head");
    head.AddComponent<TrackingObject>();
    // Any position will do that is not the origin, so that a tracker which reset it would be
    // noticed.
    head.transform.SetLocalPosition({0, 1, 0});
    StepFrames(3);
    // The phone knows the head's turn but not where it is.
    EXPECT_TRUE(SameRotation(head.transform.LocalRotation(), HeadPose::Rotation()));
    EXPECT_EQ(head.transform.LocalPosition(), Vec3(0, 1, 0));
}

}  // namespace
}  // namespace selvik
