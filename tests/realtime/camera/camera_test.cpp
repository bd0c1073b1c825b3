/*
 * Tests how the view is recentred, turned, followed, masked and zoomed, together with the pointer
 * input and list dragging that go with it. Input comes from a Driver, which presses, moves and
 * looks, or from InputEvents directly, and takes effect as frames are stepped. Results are read
 * from transforms, camera settings, pixels on the screen or the order of children. Input and
 * screen are shared between tests, so the order of presses, releases and steps matters, and
 * objects made in a loop are destroyed before the next case.
 */
#include "platform/render/view/camera.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/input/head_pose.h"
#include "platform/input/internal/events.h"
#include "platform/render/screen.h"
#include "platform/render/studio.h"
#include "platform/scene/frame.h"
#include "platform/ui/box.h"
#include "platform/ui/group.h"
#include "realtime/camera/camera_graphics_mask.h"
#include "realtime/camera/draggable.h"
#include "realtime/camera/experiencer_camera_mover.h"
#include "realtime/camera/field_of_view_switcher.h"
#include "realtime/camera/mouse_input.h"
#include "realtime/camera/recenter.h"
#include "realtime/camera/single_eye_camera.h"
#include "realtime/camera/vr_front_ui.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/receivers/experiencer_transform_data_receiver.h"
#include "support/canvas_from_yaml.h"
#include "support/concert.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

// Both overloads add to the same counter, so the tests don't depend on which one a recenter
// component calls.
struct Rig : Component, IRecenter {
    void Recenter() override { ++recentres; }
    void Recenter(Vec3) override { ++recentres; }

    int recentres = 0;
};

Rig& MakeRig() { return SceneObject::Create("Rig").AddComponent<Rig>(); }

TEST(HMDTappedRecenter, RecentresWhileATapLiftsTheMeanAcceleration) {
    // One strength is fed per frame, and a recentre is counted for each frame whose mean squared
    // length passes the threshold. A lone 5 gives 25 / 10 = 2.5, above 2, while a lone 4 gives 16
    // / 10 = 1.6 and stays below. Thirty frames of 1 never average more than 1.
    const struct {
        std::vector<float> g;
        float threshold;
        int recentres;
    } cases[] = {
        {std::vector<float>(30, 1), 2, 0},
        // A squared length of 25 among nine of 1 averages 3.4, for as long as it stays among the last ten frames.
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 2, 10},
        {{1, 1, 1, 1, 1, 1, 1, 1, 1, 5, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}, 3.5f, 0},
        // The mean starts from ten empty frames.
        {{5}, 2, 1},
        {{4}, 2, 0},
    };
    for (const auto& [g, threshold, recentres] : cases) {
        // Each case gets its own component, so no strong frame from the case before is left in its
        // mean.
        Rig& rig = MakeRig();
        auto& recenter = rig.Owner().AddComponent<HMDTappedRecenter>();
        recenter.Initialize(rig);
        recenter.SetRecenterThreshold(threshold);
        for (const float strength : g) {
            InputEvents::FeelAcceleration(Vec3(0, strength, 0));
            StepFrames();
        }
        EXPECT_EQ(rig.recentres, recentres) << g.size() << " frames at " << threshold;
        rig.Owner().Destroy();
    }
    // The acceleration is shared input and outlives the test, so it is left at a length of 1.
    InputEvents::FeelAcceleration(UP);
}

TEST(LongTappedRecenter, RecentresEveryThreeSecondsOfHolding) {
    Driver driver("recenter");
    Rig& rig = MakeRig();
    auto& recenter = rig.Owner().AddComponent<LongTappedRecenter>();
    recenter.Initialize(rig);
    driver.Press({250, 500});
    // Seven seconds of holding pass the marks at 3 and 6 seconds, and one second is left over.
    StepSeconds(7);
    EXPECT_EQ(rig.recentres, 2);
    // Letting go starts the count again.
    driver.Release();
    driver.Press({250, 500});
    // Without a fresh start the leftover second would make this 3.9 and recentre. The two holds of
    // 2.9 seconds must not be added together either.
    StepSeconds(2.9);
    driver.Release();
    driver.Press({250, 500});
    StepSeconds(2.9);
    EXPECT_EQ(rig.recentres, 2);
}

TEST(SingleEyeCamera, TurnsWithTheGyroscope) {
    Driver driver("gyroscope");
    auto& camera = SceneObject::Create("Eye").AddComponent<SingleEyeCamera>();
    // No drag, then one sideways and one up or down, so that both axes are covered.
    for (const Vec2& drag : {Vec2(0), Vec2(300, 0), Vec2(0, 200)}) {
        driver.Look(drag);
        StepSeconds(Frame::FIXED_STEP);
        // The view through the screen is the head's own.
        EXPECT_LT(Angle(camera.GetTransform().LocalRotation(), HeadPose::Rotation()), 0.1f) << drag.x << drag.y;
    }
}

TEST(VRFrontUI, CatchesUpAheadOfItsTargetAndFacesItsWay) {
    RegisterLayers();
    auto& panel = SpawnYaml("{position: [0, 0, 0], VRFrontUI: {distance: 2, lerpFactor: 30}}");
    auto& head = SceneObject::Create("Head");
    head.transform.SetPosition(UP);
    // Turned by 90 degrees about the vertical, the head looks along +x. With a distance of 2 the
    // panel's goal is (0, 1, 0) + (2, 0, 0) = (2, 1, 0).
    head.transform.SetRotation(AngleAxis(90, UP));
    StepFrames();
    EXPECT_EQ(panel.transform.Position(), Vec3(0)) << "without a target it stays";

    panel.GetComponent<VRFrontUI>()->SetTargetTransform(head);
    StepFrames();
    // Half the way in a frame.
    EXPECT_THAT(panel.transform.Position(), IsNear(Vec3(1, 0.5f, 0)));
    EXPECT_THAT(panel.transform.Forward(), IsNear(RIGHT));
    StepSeconds(1);
    EXPECT_THAT(panel.transform.Position(), IsNear(Vec3(2, 1, 0)));
}

TEST(ExperiencerCameraMover, TakesTheExperiencersPlaceOnlyInTheirMode) {
    auto& camera = SceneObject::Create("Camera");
    auto& receiver = camera.AddComponent<ExperiencerTransformDataReceiver>();
    auto& mover = camera.AddComponent<ExperiencerCameraMover>();
    mover.SetIsExperiencerCameraMode(true);
    // Initialize puts the mover back into the viewer's own mode, so the mode set on the line
    // before has no effect and has to be set again afterwards.
    mover.Initialize();
    // Hands the receiver the packet an experiencer would send: a list with the position first and
    // the rotation second.
    const auto report = [&](Vec3 position, Quat rotation) {
        receiver.ReceivePacket(static_cast<std::uint8_t>(NetworkConstants::RoomEventCode::ExperiencerTransform),
                               RoomValue(std::vector<RoomValue>{position, rotation}));
    };
    report(UP, AngleAxis(30, UP));
    EXPECT_EQ(camera.transform.Position(), Vec3(0)) << "it starts in the viewer's own mode";
    mover.SetIsExperiencerCameraMode(true);
    report(UP, AngleAxis(30, UP));
    EXPECT_EQ(camera.transform.Position(), UP);
    EXPECT_LT(Angle(camera.transform.Rotation(), AngleAxis(30, UP)), 0.1f);
    mover.SetIsExperiencerCameraMode(false);
    // Outside the experiencer's mode the report is ignored, and the camera stays where the last
    // accepted one put it, not at the origin.
    report(RIGHT, Quat());
    EXPECT_EQ(camera.transform.Position(), UP);
}

TEST(FieldOfViewSwitcher, SwitchesToTheExperiencersAndBack) {
    RegisterLayers();
    auto& object = SpawnYaml("{Camera: {fieldOfView: 50}, FieldOfViewSwitcher: {experiencerFieldOfView: 30}}");
    auto& switcher = *object.GetComponent<FieldOfViewSwitcher>();
    auto& camera = *object.GetComponent<Camera>();
    switcher.Initialize();
    switcher.SwitchExperiencer();
    EXPECT_EQ(camera.fieldOfView, 30);
    // A second switch in a row must not take the current 30 for the normal value, or SwitchNormal
    // would no longer bring back 50.
    switcher.SwitchExperiencer();
    switcher.SwitchNormal();
    EXPECT_EQ(camera.fieldOfView, 50);
}

TEST(CameraGraphicsMask, ShowsItsCameraThroughItsMaterialWhileEnabled) {
    Driver driver("camera-mask");
    RegisterLayers();
    Screen::Resize({64, 64});
    // The mask multiplies the picture by its colour: the yellow quad (1, 1, 0) times (1, 0, 1) is
    // red (1, 0, 0). If the mask on Bare, (0, 0, 1), were applied too, the result would be black.
    auto& rig = SpawnYaml(R"(
position: [0, 0, -5]
Camera: {}
CameraGraphicsMask: {mat: {shader: Mask, _Color: [1, 0, 1]}}
children:
  - {name: Bare, CameraGraphicsMask: {mat: {shader: Mask, _Color: [0, 0, 1]}}}
)");
    SpawnYaml(
        "{scale: 20, MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture, _Color: [1, 1, 0]}]}}");
    auto& mask = *rig.GetComponent<CameraGraphicsMask>();
    // Enabled, disabled and enabled again, so that the mask is shown to be taken off the camera
    // and put back.
    const struct {
        bool isEnabled;
        Color seen;
    } steps[] = {{true, RED}, {false, {1, 1, 0}}, {true, RED}};
    for (const auto& step : steps) {
        mask.SetEnabled(step.isEnabled);
        EXPECT_TRUE(Looks(driver.ColorAt({32, 32}), step.seen)) << step.isEnabled;
    }
    driver.Save("masked");
    // One without a camera on its object leaves the others' alone.
    rig.Find("Bare")->GetComponent<CameraGraphicsMask>()->SetEnabled(false);
    EXPECT_TRUE(Looks(driver.ColorAt({32, 32}), RED));
}

TEST(MouseInput, HoldsThePressUntilTheFingerLifts) {
    Driver driver("mouse");
    RegisterLayers();
    // The pad is 200 units wide and centred at (250, 500), so the press lands in its middle.
    auto& root = CanvasFromYaml("children: [{name: Pad, Box: {size: 200}, MouseInput: {}}]");
    auto& input = *root.GetComponentInChildren<MouseInput>();
    driver.Press({250, 500});
    EXPECT_TRUE(input.IsButtonPressed());
    // The position is in screen units, and a difference of less than one is allowed for.
    EXPECT_LT(glm::distance(input.ButtonPressedEventData()->position, Vec2(250, 500)), 1);
    driver.Release();
    EXPECT_FALSE(input.IsButtonPressed());
}

/// Four items of 100 units in a column whose top is at 700 on the screen, so that their centres are 650 to 350.
SceneObject& DraggableList() {
    RegisterLayers();
    auto& root = CanvasFromYaml(R"(
children:
  - name: List
    Box: {size: [200, 400]}
    Column: {}
    children:
      - {name: A, Box: {size: [200, 100]}, UiGroup: {}, Image: {}, Draggable: {}}
      - {name: B, Box: {size: [200, 100]}, UiGroup: {}, Image: {}, Draggable: {}}
      - {name: C, Box: {size: [200, 100]}, UiGroup: {}, Image: {}, Draggable: {}}
      - {name: D, Box: {size: [200, 100]}, UiGroup: {}, Image: {}, Draggable: {}}
)");
    return *root.Find("List");
}

// Joins the children's names in their order, so a whole list can be compared as one word.
std::string Order(const SceneObject& list) {
    std::string names;
    for (const auto& child : list.Children()) names += child->Name();
    return names;
}

TEST(Draggable, DropsTheItemWhereItsGapLastWas) {
    // Each item is grabbed at its centre, so a path gives the places its centre passes through. A
    // third of the height is 33.3 units. B at 484 is 34 from C's centre at 450 and stays, while at
    // 482 it is 32 away and takes C's place. A passes B at 560 and C at 450, which gives BCAD.
    const struct {
        std::string item;
        std::vector<Vec2> path;
        std::string order;
    } cases[] = {
        {"A", {{250, 560}, {250, 450}}, "BCAD"},
        {"D", {{250, 400}, {250, 650}}, "DABC"},
        // Off to the side no item is near, and the gap stays where it was.
        {"A", {{250, 560}, {250, 450}, {450, 450}, {450, 900}}, "BCAD"},
        // The centre must be within a third of an item's height.
        {"B", {{250, 520}, {250, 484}}, "ABCD"},
        {"B", {{250, 520}, {250, 482}}, "ACBD"},
    };
    for (const auto& [item, path, order] : cases) {
        Driver driver("draggable");
        SceneObject& list = DraggableList();
        driver.Press(driver.PositionOf("List/" + item));
        for (const Vec2& point : path) driver.MoveTo(point);
        EXPECT_EQ(list.ChildCount(), 4) << "the gap stands in for the item";
        driver.Release();
        StepFrames();
        EXPECT_EQ(Order(list), order) << item << " to " << path.back().y;
        // The item must block input again after the drop, or it could not be picked up a second
        // time.
        EXPECT_TRUE(list.Find(item)->GetComponent<UiGroup>()->BlocksInput());
        // The whole canvas goes before the next case, so that its lookup of "List/" finds the new
        // list and not this one.
        list.Root().Destroy();
        StepFrames();
    }
}

}  // namespace
}  // namespace selvik
