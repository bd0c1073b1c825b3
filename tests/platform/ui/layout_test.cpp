/*
 * Checks where boxes end up under anchors, sizes, rows, columns, grids and changes of the screen.
 * Each test builds a canvas from YAML, lets it be laid out by a stepped frame or at once by
 * LayOutNow, and compares places or sizes. The screen is 500 by 1000 unless a test turns or
 * resizes it. Expected places count from the top left, while offsets and screen positions in the
 * code under test count upwards.
 */
#include "platform/ui/layout.h"

#include "platform/render/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/label.h"
#include "support/canvas_from_yaml.h"
#include "support/frames.h"
#include "support/near.h"

namespace selvik {
namespace {

// The path has to lead to an object that has a Box, since neither step is checked.
Box& BoxAt(SceneObject& root, std::string_view path) { return *root.Find(path)->GetComponent<Box>(); }

/// Left, top, width and height, as one would read them off the screen.
Vec4 Place(const Box& box) {
    // Screen y grows upwards, so the distance from the top is the screen's height less the upper
    // edge of the box.
    const Rect rect = box.ScreenRect();
    return {rect.min.x, Screen::Size().y - rect.max.y, rect.Size()};
}

TEST(UiLayout, PlacesABoxByItsAnchorAndRules) {
    // A pair for the margin is vertical first, then horizontal. The pivot does not move an
    // anchored box: right and bottom still keep their 10, at 500 - 10 - 50 = 440 and 1000 - 10 -
    // 50 = 940. An offset of -7 moves down by 7. The aspect is width over height and follows the
    // limits, so a width held to 400 gives a height of 200. A box without content fits its
    // padding, 30 by 10, and minHeight then raises it to 20.
    const std::pair<std::string, Vec4> cases[] = {
        {"{}", {0, 0, 500, 1000}},
        {"{margin: [10, 20]}", {20, 10, 460, 980}},
        {"{anchor: Top, height: 100}", {0, 0, 500, 100}},
        {"{anchor: BottomRight, size: 50, margin: 10, pivot: Top}", {440, 940, 50, 50}},
        {"{anchor: TopLeft, size: [50%, 40], offset: [5, -7]}", {5, 7, 250, 40}},
        {"{anchor: Top, maxWidth: 400, aspect: 2}", {50, 0, 400, 200}},
        {"{anchor: Left, height: 10%, aspect: 2}", {0, 450, 200, 100}},
        {"{size: fit, padding: {left: 30, top: 10}, minHeight: 20}", {235, 490, 30, 20}},
    };
    for (const auto& [box, expected] : cases)
        EXPECT_THAT(Place(BoxAt(CanvasFromYaml("children: [{name: A, Box: " + box + "}]"), "A")), IsNear(expected))
            << box;
}

// The padding leaves 460 by 960. In the bar, 460 - 40 - 2 * 10 = 400 is shared 1 to 3, giving 100
// and 300; the inactive child and the floating one take no room. The grid's columns are (460 - 20)
// / 2 = 220 wide and its two rows 110 high, 240 with the gap. That leaves Rest 960 - 60 - 240 - 2
// * 10 = 640.
TEST(UiLayout, RowsColumnsAndGridsShareOutTheRoom) {
    auto& root = CanvasFromYaml(R"(
Column: {spacing: 10}
Box: {padding: 20}
children:
  - name: Bar
    Row: {spacing: 10}
    children:
      - {name: Fixed, Box: {size: [40, 60]}}
      - {name: Off, active: false, Box: {size: 300}}
      - {name: One, Box: {width: fill}}
      - {name: Three, Box: {width: fill 3, height: 20}}
      - {name: Badge, Box: {floating: true, anchor: TopRight, size: 100}}
  - {name: Rest, Box: {height: fill}}
  - name: Cells
    Grid: {columns: 2, spacing: 20}
    children: [{Box: {aspect: 2}}, {}, {name: Third}]
)");
    EXPECT_THAT(Place(BoxAt(root, "Bar/Fixed")), IsNear(Vec4(20, 20, 40, 60)));
    EXPECT_THAT(Place(BoxAt(root, "Bar/One")), IsNear(Vec4(70, 20, 100, 60)));
    EXPECT_THAT(Place(BoxAt(root, "Bar/Three")), IsNear(Vec4(180, 40, 300, 20)));
    EXPECT_THAT(Place(BoxAt(root, "Bar/Badge")), IsNear(Vec4(380, 20, 100, 100)));
    EXPECT_THAT(Place(BoxAt(root, "Rest")), IsNear(Vec4(20, 90, 460, 640)));
    // The third cell sets no height of its own and still gets 110, as the first row has from its
    // aspect. Its top is 740 + 110 + 20 = 870.
    EXPECT_THAT(Place(BoxAt(root, "Cells/Third")), IsNear(Vec4(20, 870, 220, 110)));

    root.Find("Bar/Three")->Destroy();
    root.Find("Bar/One")->SetActive(false);
    root.Find("Bar")->GetComponent<Row>()->SetAlignment(Anchor::Center);
    // No frame passes after the changes, so a destroyed child must drop out of the row at once.
    // Only Fixed is left, centred at 20 + (460 - 40) / 2 = 230.
    BoxAt(root, "Bar").LayOutNow();
    EXPECT_THAT(Place(BoxAt(root, "Bar/Fixed")), IsNear(Vec4(230, 20, 40, 60)));
}

// The height depends on the wrapping, which depends on the width the row leaves: 240 - 2 * 10 - 20
// = 200, or ten characters. The 21 characters take three lines, 90 high, and the card is 110 with
// its padding. One layout has to settle all of it.
TEST(UiLayout, FitsWrappedTextAtOnce) {
    auto& root = CanvasFromYaml(R"(
children:
  - name: Card
    Box: {width: 240, height: fit, padding: 10}
    Row: {}
    children:
      - {name: Dot, Box: {size: 20}}
      - {name: Text, Label: {text: あ, size: 20, lineHeight: 1.5}}
)");
    EXPECT_THAT(BoxAt(root, "Card").Size(), IsNear(Vec2(240, 50)));
    root.GetComponentInChildren<Label>()->SetText("あいうえおかきくけこさしすせそたちつてとな");
    BoxAt(root, "Card").LayOutNow();
    EXPECT_THAT(BoxAt(root, "Card").Size(), IsNear(Vec2(240, 110)));
    EXPECT_THAT(BoxAt(root, "Card/Text").Size(), IsNear(Vec2(200, 90)));
}

TEST(UiLayout, KeepsAPositionThatCodeHasSet) {
    auto& root = CanvasFromYaml("children: [{name: Bar, Box: {anchor: Top, height: 100}}]");
    auto& page = SceneObject::Create("Page", &root);
    // Far off the screen, as code may park a page. The layout of the next frames must not pull it
    // back.
    page.transform.SetLocalPosition({100000, 0, 0});
    StepFrames();
    EXPECT_TRUE(BoxAt(root, "Page").VisibleScreenRect().IsEmpty());
    page.transform.SetLocalPosition({0, 0, 0});
    // The copy has to follow its new parent, which changes its size when the screen turns.
    root.Find("Bar")->Instantiate(&page);
    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    StepFrames();
    EXPECT_THAT(Place(BoxAt(root, "Page")), IsNear(Vec4(0, 0, 1000, 500)));
    EXPECT_THAT(Place(BoxAt(root, "Page/Bar(Clone)")), IsNear(Vec4(0, 0, 1000, 100)));

    BoxAt(root, "Bar").SetScreenPosition({510, 400});
    // At rest the middle of the bar is at (500, 450), so the screen position (510, 400) is an
    // offset of (10, -50).
    EXPECT_THAT(BoxAt(root, "Bar").Offset(), IsNear(Vec2(10, -50)));
    // Setting the offset replaces the position set before it.
    BoxAt(root, "Bar").SetOffset({0, -20});
    StepFrames();
    EXPECT_THAT(Place(BoxAt(root, "Bar")), IsNear(Vec4(0, 20, 1000, 100)));
}

// Both sizes are two units to a pixel: 750 by 2000 becomes 1500 by 4000. Turning the screen swaps
// the sides and keeps that scale.
TEST(UiLayout, ScalesTheReferenceToFitTheScreen) {
    auto& root = CanvasFromYaml("Canvas: {}");
    Screen::Resize({750, 2000});
    StepFrames();
    EXPECT_THAT(root.GetComponent<Box>()->Size(), IsNear(Vec2(1500, 4000)));
    Screen::SetOrientation(ScreenOrientation::LandscapeRight);
    StepFrames();
    EXPECT_THAT(root.GetComponent<Box>()->Size(), IsNear(Vec2(4000, 1500)));
}

TEST(UiLayout, WhatAListenerChangesIsLaidOutInTheSameFrame) {
    struct Square : Component, ILayoutListener {
        // Changes the layout from within its own notice. The width does not depend on the height,
        // so a further call sets the same value again and the layout settles.
        void OnLaidOut() override { Owner().GetComponent<Box>()->SetHeight(Owner().GetComponent<Box>()->Size().x); }
    };
    auto& root = CanvasFromYaml("children: [{name: A}]");
    root.Find("A")->AddComponent<Square>();
    StepFrames();
    EXPECT_THAT(BoxAt(root, "A").Size(), IsNear(Vec2(500, 500)));
}

// A wrong word, a negative or undefined number, a list of the wrong length and an unknown icon all
// have to fail while loading, not turn into some default.
TEST(UiLayout, RefusesWhatIsNoNotation) {
    for (const std::string yaml : {"Box: {width: wide}", "Box: {width: -1}", "Box: {width: nan}", "Box: {anchor: Up}",
                                   "Box: {size: [1, 2, 3]}", "Box: {margin: [1, 2, 3]}", "Icon: {name: no-such-icon}"})
        EXPECT_THROW(CanvasFromYaml(yaml), AssetError) << yaml;
}

}  // namespace
}  // namespace selvik
