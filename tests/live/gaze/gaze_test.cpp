/*
 * Turns a simulated eye towards parts of a sheet and checks what the raycaster selects, when gaze
 * buttons fire and when the dot shows. The fixture lays the sheet out once, so LookAt can aim at
 * world positions before a frame has run. Aiming alone changes nothing: the frames stepped
 * afterwards cast the ray, move the selection and fill the gauges. Probes write their calls to a
 * log that shows the order of letting go and selecting. The last two tests cover a panel that
 * fades with the view angle and a button that reacts to clicks.
 */
#include <gmock/gmock.h>

#include "live/gaze/eye_raycaster.h"
#include "live/gaze/eye_select_button.h"
#include "live/gaze/vr_ui_gazing_activator.h"
#include "platform/physics/box_collider.h"
#include "platform/render/view/camera.h"
#include "platform/scene/layers.h"
#include "platform/ui/box.h"
#include "platform/ui/pointer.h"
#include "support/canvas_from_yaml.h"
#include "support/frames.h"
#include "support/with_layers.h"

namespace selvik {
namespace {

using testing::ElementsAre;

/// A sheet one unit ahead of the eye, on which a canvas unit is a millimetre: two gaze buttons side by side, and a
/// plate above them that catches the gaze but is no button.
constexpr char SHEET[] = R"(
layer: 5
position: [0, 0, 1]
scale: 0.001
Canvas: {mode: World}
Box: {size: [1200, 800]}
children:
  - {template: Prefabs/InGameUI/Parts/GazeButton, name: Left, Box: {offset: [-300, 0]}}
  - {template: Prefabs/InGameUI/Parts/GazeButton, name: Right, Box: {offset: [300, 0]}}
  - {name: Plate, layer: 5, Box: {size: [300, 100], offset: [0, 300]}, BoxCollider: {size: [300, 100, 0]}}
  - {name: A, layer: 5, Box: {size: 100, offset: [-300, -300]}, BoxCollider: {size: [100, 100, 0]}}
  - {name: B, layer: 5, Box: {size: 100, offset: [300, -300]}, BoxCollider: {size: [100, 100, 0]}}
)";

/// Writes down what the gaze does to it.
class Probe : public Component, public IEyeSelectTarget {
public:
    // Logs each call, not just the first. A target is selected anew in every frame of gaze, so two
    // frames on A give two entries.
    void Select() override { log->push_back(Owner().Name() + " selected"); }
    void Unselect() override { log->push_back(Owner().Name() + " unselected"); }

    // Borrowed from the test and used without a check, so it has to be set before a frame can
    // reach the probe. AddProbe does that.
    std::vector<std::string>* log = nullptr;
};

struct GazeSelection : WithLayers {
    GazeSelection() {
        eye.AddComponent<Camera>();
        raycaster = &eye.AddComponent<EyeRaycaster>();
        // The tests aim at the parts' world positions before stepping a frame, so the offsets must
        // be applied here.
        sheet.GetComponent<Box>()->LayOutNow();
    }

    SceneObject& Find(const char* path) { return *sheet.Find(path); }
    EyeSelectButtonWithGauge& Button(const char* name) { return *Find(name).GetComponent<EyeSelectButtonWithGauge>(); }
    // Turns the eye without moving it. The point must differ from the eye's own position, or there
    // is no direction to look in.
    void LookAt(Vec3 point) { eye.transform.SetRotation(LookRotation(point - eye.transform.Position())); }
    void LookAt(const char* path) { LookAt(Find(path).transform.Position()); }
    Probe& AddProbe(SceneObject& object, std::vector<std::string>& log) {
        auto& probe = object.AddComponent<Probe>();
        probe.log = &log;
        return probe;
    }
    Color DotColor() const { return raycaster->DotColor(); }

    SceneObject& eye = SceneObject::Create("Eye");
    EyeRaycaster* raycaster = nullptr;
    SceneObject& sheet = CanvasFromYaml(SHEET);
};

TEST_F(GazeSelection, FiresOnceWhenTheGaugeFillsAndAgainOnlyAfterTheGazeCameBack) {
    auto& button = Button("Left");
    int fired = 0;
    button.SelectedAction = [&] { ++fired; };
    LookAt("Left");
    // 57 frames leave the gauge above nine tenths but not full; the four after them fill it.
    StepFrames(57);
    EXPECT_EQ(fired, 0) << "not before a second of gaze";
    EXPECT_GT(button.Progress(), 0.9f);
    StepFrames(4);
    EXPECT_EQ(fired, 1);
    StepSeconds(3);
    EXPECT_EQ(fired, 1) << "a gaze that stays fires it once";

    // A point far below the sheet. The sheet is 800 units of a millimetre high and so ends 0.4
    // below its centre, while this ray crosses its plane at -5.
    LookAt(Vec3(0, -5, 1));
    StepFrames(1);
    EXPECT_EQ(button.Progress(), 0) << "the gauge empties when the gaze leaves";
    LookAt("Left");
    StepSeconds(1.1);
    EXPECT_EQ(fired, 2);
    // Its owner may start it over meanwhile.
    button.ResetGauge();
    // The gaze has not left since the second firing, so it is the reset alone that allows a third.
    StepSeconds(1.1);
    EXPECT_EQ(fired, 3);
}

TEST_F(GazeSelection, AStayingButtonKeepsItsFullGaugeAndDecidedLook) {
    auto& button = Button("Right");
    // Set before the gaze begins, so the button is already a staying one when its gauge fills.
    button.isStay = true;
    LookAt("Right");
    StepSeconds(1.1);
    LookAt(Vec3(0, -5, 1));
    StepFrames(2);
    // An ordinary button would be back at zero here, as the test above shows. This one keeps its
    // fill until ResetGauge is called.
    EXPECT_GE(button.Progress(), 1);
    EXPECT_EQ(Find("Right/Face").GetComponent<Image>()->GetColor(), Color::Parse("#FF4F9E"));
    EXPECT_EQ(Find("Right/Gauge").GetComponent<Image>()->Fill(), 1);
    button.ResetGauge();
    EXPECT_EQ(button.Progress(), 0);
    EXPECT_EQ(Find("Right/Gauge").GetComponent<Image>()->Fill(), 0);
    EXPECT_FALSE(Find("Right/Info").IsActiveSelf()) << "the label shows only while gazed";
}

TEST_F(GazeSelection, LetsGoOfOneTargetBeforeItSelectsTheNext) {
    std::vector<std::string> log;
    AddProbe(Find("A"), log);
    AddProbe(Find("B"), log);
    LookAt("A");
    StepFrames(2);
    LookAt("B");
    StepFrames(1);
    // Both calls of the change fall within the single frame after the eye turned, with A let go
    // before B is selected.
    EXPECT_THAT(log, ElementsAre("A selected", "A selected", "A unselected", "B selected"));

    LookAt("Left");
    // Long enough to start the first gauge but not to fill it, so the zero below comes from losing
    // the gaze and not from firing.
    StepFrames(30);
    LookAt("Right");
    StepFrames(1);
    EXPECT_EQ(Button("Left").Progress(), 0) << "the first one's gauge starts over";
    EXPECT_GT(Button("Right").Progress(), 0);
}

TEST_F(GazeSelection, ShowsTheDotOnAnyPartOfTheInterfaceAndSelectsOnlyTargets) {
    std::vector<std::string> log;
    AddProbe(Find("A"), log);
    LookAt("A");
    StepFrames(1);
    ASSERT_TRUE(raycaster->Selected());
    // The plate has a collider on the interface's layer but no target, so the ray hits it and the
    // dot shows while the selection becomes empty.
    LookAt("Plate");
    StepFrames(1);
    EXPECT_FALSE(raycaster->Selected());
    EXPECT_THAT(log, ElementsAre("A selected", "A unselected"));
    EXPECT_EQ(DotColor(), Color::White());
    const auto& pointer = *raycaster->Pointer();
    // The dot sits where the ray meets the plate, and as the eye aims at its centre the two
    // positions agree to a thousandth of a unit.
    EXPECT_LT(distance(pointer.transform.Position(), Find("Plate").transform.Position()), 1e-3f);
}

TEST_F(GazeSelection, HidesTheDotWhenNothingOfTheInterfaceIsWithinTenUnits) {
    // First shows that the dot is visible here, so that the rows below prove it was hidden by
    // their own change.
    LookAt("Plate");
    StepFrames(1);
    EXPECT_EQ(DotColor(), Color::White());
    struct Row {
        const char* what;
        Vec3 sheetAt;
        int layer;
    };
    // The first row moves the plate to 10.5 units on the right layer. The second brings it back to
    // one unit and changes the layer instead, so each row breaks one condition.
    for (const auto& row :
         {Row{"beyond ten units", {0, 0, 10.5f}, Layers::UI}, Row{"on another layer", {0, 0, 1}, Layers::DEFAULT}}) {
        sheet.transform.SetPosition(row.sheetAt);
        Find("Plate").SetLayer(row.layer);
        LookAt("Plate");
        StepFrames(1);
        EXPECT_EQ(DotColor(), EyeRaycaster::COLOR_TRANSPARENT) << row.what;
        // The layer is restored for the next row, while the position needs no such step because
        // each row sets its own.
        Find("Plate").SetLayer(Layers::UI);
    }
}

TEST_F(GazeSelection, LetsGoOfATargetThatIsDestroyedWhileLookedAt) {
    LookAt("Left");
    StepFrames(2);
    // The raycaster still holds this button as its target. The frames that follow must drop it
    // without calling into the destroyed object, both while looking there and after turning away.
    Find("Left").Destroy();
    StepFrames(1);
    LookAt(Vec3(0, -5, 1));
    StepFrames(2);
    EXPECT_FALSE(raycaster->Selected());
}

TEST_F(GazeSelection, AGaugeOnlyButtonFiresEveryDurationWhileLookedAt) {
    auto& target = SceneObject::Create("Gauge", &sheet);
    target.SetLayer(Layers::UI);
    // As a child of the sheet the object takes on its scale, so 200 units make a box 0.2 wide.
    target.AddComponent<BoxCollider>().size = {200, 200, 40};
    auto& fill = target.AddComponent<Image>();
    auto& button = target.AddComponent<EyeSelectButton>();
    button.image = fill;
    button.duration = 0.5f;
    int fired = 0;
    button.SelectedAction = [&] { ++fired; };
    // Lies between A and B. The box reaches 0.1 to either side, while their inner edges are 0.25
    // from the middle, so the gaze meets neither.
    target.transform.SetPosition({0, -0.3f, 1});
    LookAt(target.transform.Position());
    StepSeconds(1.6);
    // With a duration of half a second it fires at about 0.5, 1.0 and 1.5 seconds; a fourth time
    // would need two seconds. Unlike the button with the full look, it starts over without the
    // gaze leaving.
    EXPECT_EQ(fired, 3);
    LookAt(Vec3(0, -5, 1));
    StepFrames(1);
    EXPECT_EQ(fill.Fill(), 0);
}

TEST_F(GazeSelection, APanelFadesInWhileTheViewIsWithinItsAngle) {
    auto& panel = SceneObject::Create("Panel");
    auto& group = panel.AddComponent<UiGroup>();
    group.SetAlpha(0);
    auto& activator = panel.AddComponent<VRUIGazingActivator>();
    activator.canvasGroup = group;
    activator.targetTransform = panel;
    activator.cameraTransform = eye;
    panel.transform.SetRotation(FromEuler({0, 90, 0}));
    // Twenty degrees away from the panel and so within the limit of about 26. The turn to 60
    // further down makes it thirty, which is outside.
    eye.transform.SetRotation(FromEuler({0, 70, 0}));
    StepSeconds(0.4);
    EXPECT_TRUE(activator.IsShowing());
    EXPECT_EQ(group.Alpha(), 1) << "about 26 degrees either way";
    eye.transform.SetRotation(FromEuler({0, 60, 0}));
    StepFrames(2);
    // The state flips within two frames, whereas the alpha needs the longer wait below to reach
    // zero.
    EXPECT_FALSE(activator.IsShowing());
    StepSeconds(0.4);
    EXPECT_EQ(group.Alpha(), 0);
}

TEST(ButtonClickElement, FiresItsActionOnAClick) {
    auto& object = SceneObject::Create("Recenter");
    auto& button = object.AddComponent<Button>();
    auto& element = object.AddComponent<ButtonClickElement>();
    element.button = button;
    int fired = 0;
    element.SelectedAction = [&] { ++fired; };
    // Gives the element a frame to connect to its button before the click arrives.
    StepFrames(1);
    // The handler is called through its interface, as the pointer input would do it, so no canvas,
    // camera or ray is needed.
    static_cast<IPressHandler&>(button).OnClick({});
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace selvik
