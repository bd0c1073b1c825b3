/*
 * Checks which object a press, drag or wheel reaches, and how a gesture ends. The two small
 * components write what they are told into a log, and each step compares the log with the calls it
 * expects, in order. A key that takes presses sits in a clipped list that takes vertical drags, so
 * the two compete for the same gesture. Further tests put obstacles in the way, take away the
 * focus or the target in mid-gesture, and place the canvas in the world.
 */
#include "platform/ui/pointer.h"

#include <glm/gtc/matrix_transform.hpp>
#include <gmock/gmock.h>

#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"

namespace selvik {
namespace {

struct Presses : Component, IPressHandler {
    explicit Presses(std::string& log) : log(log) {}
    bool AcceptsPointer() const override { return accepts; }
    void OnPress(const PointerEvent&) override { log += "press "; }
    void OnRelease(const PointerEvent&) override { log += "release "; }
    // A click may still come after the pointer has moved, and the event tells which kind it was.
    void OnClick(const PointerEvent& event) override { log += event.isDragging ? "dragged-click " : "click "; }

    std::string& log;
    bool accepts = true;
};

struct VerticalDrags : Component, IDragHandler, IWheelHandler {
    explicit VerticalDrags(std::string& log) : log(log) {}
    bool WantsDrag(const PointerEvent& event) const override {
        // A drag at exactly 45 degrees is not wanted, as the comparison is strict.
        return std::abs(event.delta.y) > std::abs(event.delta.x);
    }
    void OnDragBegin(const PointerEvent&) override { log += "begin "; }
    void OnDrag(const PointerEvent& event) override { moved += event.delta.y; }
    void OnDragEnd(const PointerEvent&) override { log += "end "; }
    // The answer rests on the sum of all movement so far, not on this turn of the wheel alone.
    bool OnWheel(Vec2 notches) override { return (moved += notches.y) != 0; }

    std::string& log;
    float moved = 0;
};

struct UiPointer : testing::Test {
    std::string After(const std::function<void()>& act) {
        // Cleared first, so that what earlier steps logged does not count.
        log.clear();
        act();
        return log;
    }
    std::string AfterTap(Vec2 position = {250, 500}) {
        return After([&] { driver.TapAt(position); });
    }

    Driver driver{"pointer"};
    // Declared before the components below, which keep a reference to it.
    std::string log;
    // The list covers 150 to 350 across and 400 to 600 up, and its radius of 100 makes it a
    // circle. The key is 400 wide, so its sides are clipped away. Cover comes later and so lies
    // above the list, invisible but able to take input once active.
    SceneObject& root = CanvasFromYaml(R"(
children:
  - name: List
    UiGroup: {}
    Clipper: {radius: 100}
    Box: {size: 200}
    children:
      - {name: Key, Box: {size: [400, 200]}, children: [{Label: {text: OK, align: Center}}, {Image: {}}]}
  - {name: Cover, active: false, Image: {alpha: 0}, UiGroup: {}}
)");
    Presses& key = root.Find("List/Key")->AddComponent<Presses>(log);
    VerticalDrags& list = root.Find("List")->AddComponent<VerticalDrags>(log);
};

// Five units are still a tap. At 60 sideways the list does not want the drag and the pointer is
// still on the key, so it clicks; at 150 it has left the visible part. A vertical drag goes to the
// list, and the key is released before that drag begins.
TEST_F(UiPointer, TellsTapsFromDragsAndPassesThemUp) {
    EXPECT_EQ(After([&] { driver.Tap("OK"); }), "press release click ");
    EXPECT_EQ(After([&] { driver.Drag("OK", {0, 5}); }), "press release click ");
    EXPECT_EQ(After([&] { driver.Drag("OK", {60, 0}); }), "press release dragged-click ");
    EXPECT_EQ(After([&] { driver.Drag("OK", {150, 0}); }), "press release ");
    EXPECT_EQ(After([&] { driver.Drag("List/Key", {0, 60}); }), "press release begin end ");
    driver.Wheel("OK", {0, 2});
    // The whole 60 of the vertical drag arrives, with nothing lost to the distance that tells a
    // drag from a tap, and the wheel adds 2.
    EXPECT_EQ(list.moved, 62);

    key.accepts = false;
    EXPECT_EQ(After([&] { driver.Drag("OK", {0, 60}); }), "begin end ");
}

TEST_F(UiPointer, NothingReachesWhatIsClippedCoveredOrSwitchedOff) {
    // Within the key's own box but outside the list that clips it.
    EXPECT_EQ(AfterTap({400, 500}), "");
    // Within the list's square but not its circle: 90 across and 90 up is about 127 from the
    // middle, more than the radius of 100.
    EXPECT_EQ(AfterTap({340, 590}), "");

    auto& cover = *root.Find("Cover");
    auto& group = *root.Find("List")->GetComponent<UiGroup>();
    const std::function<void(bool)> obstacles[] = {
        [&](bool on) { cover.SetActive(on); },
        [&](bool on) { group.SetInteractable(!on); },
        [&](bool on) { group.SetBlocksInput(!on); },
        [&](bool on) { key.accepts = !on; },
        [&](bool on) { root.GetComponent<Canvas>()->SetEnabled(!on); },
        [&](bool on) { UiInput::SetEnabled(!on); },
    };
    // Each obstacle comes up during a press, which must end with a release and no click. Then it
    // has to stop new taps, and let them through again once it is gone.
    for (const auto& obstruct : obstacles) {
        SCOPED_TRACE(&obstruct - obstacles);
        driver.Press({250, 500});
        obstruct(true);
        EXPECT_EQ(After([&] { driver.Release(); }), "release ");
        EXPECT_FALSE(driver.CanTap("OK"));
        EXPECT_EQ(AfterTap(), "");
        obstruct(false);
        EXPECT_TRUE(driver.CanTap("OK"));
    }

    // A cover that does not block input lets taps through, although it still lies on top.
    cover.SetActive(true);
    cover.GetComponent<UiGroup>()->SetBlocksInput(false);
    EXPECT_EQ(AfterTap(), "press release click ");
}

TEST_F(UiPointer, AGestureEndsWithoutAClickWhenFocusOrItsTargetGoes) {
    driver.Press({250, 500});
    EXPECT_EQ(After([&] { driver.SetFocus(false); }), "release ");
    // The gesture ended with the loss of focus, so the real release must not be reported a second
    // time.
    EXPECT_EQ(After([&] { driver.Release(); }), "");

    driver.Press({250, 500});
    driver.MoveTo({250, 550});
    root.Destroy();
    // A destroyed canvas can no longer be hit, even before the next frame, and the rest of the
    // gesture goes nowhere.
    EXPECT_EQ(UiInput::HitTest({250, 500}), nullptr);
    StepFrames();
    driver.MoveTo({250, 560});
    EXPECT_EQ(After([&] { driver.Release(); }), "");
}

TEST_F(UiPointer, ASheetAboveAllTakesInputWhileItIsOff) {
    std::string sheetLog;
    CanvasFromYaml("Canvas: {sortOrder: 5, alwaysTakesInput: true}").AddComponent<Presses>(sheetLog);
    // Made later, but its lower order leaves it beneath the sheet.
    CanvasFromYaml("Image: {}");
    AfterTap();
    UiInput::SetEnabled(false);
    AfterTap();
    EXPECT_EQ(sheetLog, "press release click press release click ");
}

TEST_F(UiPointer, ReachesAWorldCanvasThroughTheCamera) {
    root.GetComponent<Canvas>()->SetMode(CanvasMode::World);
    root.transform.SetLocalPosition({1, 0, 5});
    root.transform.SetLocalScale(Vec3(0.005f));
    EXPECT_FALSE(driver.Sees("OK"));
    // At a distance of 5 this view is 10 high and 5 wide, so x = 1 appears at 250 + 250 * 1 / 2.5
    // = 350. Without a view the world canvas cannot be seen or reached.
    Canvas::SetPointerView([] { return glm::perspective(glm::radians(90.f), 0.5f, 0.1f, 100.f); });
    EXPECT_NEAR(driver.PositionOf("OK").x, 350, 0.1);
    EXPECT_EQ(AfterTap({350, 500}), "press release click ");
    EXPECT_EQ(AfterTap({250, 500}), "");
    // Behind the camera the projection mirrors the canvas onto the same point of the screen, where
    // it must not be hit.
    root.transform.SetLocalPosition({-1, 0, -5});
    EXPECT_EQ(AfterTap({350, 500}), "");
}

}  // namespace
}  // namespace selvik
