/*
 * Builds canvases from YAML, has them drawn and compares single pixels with expected colors, or
 * counts the frames drawn after a change. Probes are offsets from the middle of the screen with y
 * pointing up, so a box of 200 reaches 100 to either side. The driver belongs to the fixture, and
 * the tests read pixels through it.
 */
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/display.h"
#include "platform/render/screen.h"
#include "platform/ui/box.h"
#include "platform/ui/canvas.h"
#include "platform/ui/group.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/near.h"

namespace selvik {
namespace {

constexpr Color RED{1, 0, 0};
constexpr Color BLUE{0, 0, 1};
constexpr Color BLACK = Color::Black();
constexpr Color WHITE = Color::White();

MATCHER_P(LooksLike, expected, "") {
    *result_listener << Vec3(arg.r, arg.g, arg.b);
    // Measures the distance across the three channels together and ignores alpha. The tolerance
    // leaves room for rounding and blending.
    return glm::distance(Vec3(arg.r, arg.g, arg.b), Vec3(expected.r, expected.g, expected.b)) < 0.05f;
}

/// Red above blue, twice as high as wide.
std::shared_ptr<Texture> Flag() {
    // Filled with blue first, then its first 40 rows are painted red. Rows count from the top, so
    // red ends up above.
    auto texture = std::make_shared<Texture>(Pixels::Filled(40, 80, BLUE));
    texture->SetRegion(0, 0, Pixels::Filled(40, 40, RED));
    return texture;
}

struct UiDrawing : testing::Test {
    /// From the middle of the screen.
    Color At(Vec2 offset) const { return driver.ColorAt(Screen::Size() / 2.f + offset + 0.5f); }

    Driver driver{"drawing"};
};

TEST_F(UiDrawing, DrawsShapes) {
    // An oversized radius is limited to half the box, which makes a circle of 100: (68, 68) is
    // about 97 from its middle, (72, 72) about 103. Fills around the middle start at the top, so
    // 0.3 clockwise covers 108 degrees and takes in (50, -9) at about 100 but not (50, -50) at
    // 135. Nested alphas multiply: 0.5 * 0.5 * 0.8 = 0.2 over black.
    const std::pair<std::string, std::vector<std::pair<Vec2, Color>>> cases[] = {
        {"Image: {}", {{{99, 99}, WHITE}, {{100, 0}, BLACK}, {{-100, -100}, WHITE}, {{0, -101}, BLACK}}},
        {"Image: {radius: 999}", {{{68, 68}, WHITE}, {{72, 72}, BLACK}, {{0, 0}, WHITE}}},
        {"Image: {color: [0, 0, 1], border: 10, borderColor: [1, 0, 0]}", {{{90, 0}, RED}, {{89, 0}, BLUE}}},
        {"Image: {gradient: [[1, 0, 0], [0, 0, 1]], gradientAngle: 90}", {{{-99, 0}, RED}, {{99, 0}, BLUE}}},
        {"Image: {shadow: 30, shadowColor: [1, 0, 0]}", {{{100, 0}, RED * 0.49f}, {{131, 0}, BLACK}}},
        {"Image: {fill: 0.25, fillDirection: Down}", {{{0, 51}, WHITE}, {{0, 48}, BLACK}}},
        {"Image: {fill: 0.3, fillDirection: Clockwise}", {{{50, -9}, WHITE}, {{50, -50}, BLACK}, {{-9, 50}, BLACK}}},
        {"Image: {fill: 0.7, fillDirection: CounterClockwise}", {{{50, -50}, WHITE}, {{50, 50}, BLACK}}},
        {"UiGroup: {alpha: 0.5}, children: [{UiGroup: {alpha: 0.5}, Image: {alpha: 0.8}}]", {{{0, 0}, WHITE * 0.2f}}},
        {"Clipper: {radius: 50}, children: [{Box: {size: 400}, Image: {}}]",
         {{{99, 0}, WHITE}, {{101, 0}, BLACK}, {{95, 95}, BLACK}}},
        {"Clipper: {}, children: [{rotation: [0, 0, 45], Image: {}}]",
         {{{98, 0}, WHITE}, {{102, 0}, BLACK}, {{90, 90}, BLACK}}},
        // The third could join the first one's batch, were the second not between them.
        {"Image: {}, children: [{Box: {size: 50}, Image: {radius: 9, color: [1, 0, 0]}}, "
         "{Box: {size: 9}, Image: {color: [0, 0, 1]}}]",
         {{{0, 0}, BLUE}, {{15, 0}, RED}}},
        {"Icon: {name: heart, size: 100, color: [1, 0, 0]}", {{{0, 0}, RED}, {{40, -40}, BLACK}}},
        {"Label: {text: ■, size: 100, align: Center, color: [0, 0, 1]}", {{{0, 0}, BLUE}, {{55, 0}, BLACK}}},
    };
    for (const auto& [components, probes] : cases) {
        auto& root = CanvasFromYaml("children: [{Box: {size: 200}, " + components + "}]");
        for (const auto& [offset, color] : probes) EXPECT_THAT(At(offset), LooksLike(color)) << components << offset;
        // Removes the canvas before the next case, which would otherwise be drawn together with
        // it.
        root.Destroy();
    }
}

TEST_F(UiDrawing, FitsPicturesAndFollowsTheirChanges) {
    auto& image = *CanvasFromYaml("children: [{Box: {size: 200}, Image: {}}]").GetComponentInChildren<Image>();
    const auto flag = Flag();
    image.SetTexture(flag);
    // Without a fit the picture is stretched over the whole square, so its red half fills the top.
    EXPECT_THAT(At({90, 50}), LooksLike(RED));
    image.SetFit(ImageFit::Contain);
    // Contain keeps the shape of 40 by 80, so the picture is 100 wide and 55 lies beside it.
    EXPECT_THAT(At({55, 50}), LooksLike(BLACK));
    EXPECT_THAT(At({45, -50}), LooksLike(BLUE));
    image.SetFit(ImageFit::Cover);
    // Cover scales the picture to 200 by 400 and shows the middle, rows 20 to 60. The 18 white
    // rows therefore stay out of sight, and the top edge remains red.
    flag->SetRegion(0, 0, Pixels::Filled(40, 18, WHITE));
    EXPECT_THAT(At({90, 95}), LooksLike(RED));

    auto stripes = Pixels::Filled(2000, 2000, BLACK);
    // Turns one row in five white, an average brightness of 0.2.
    for (int y = 0; y < stripes.height; y += 5) std::fill(stripes.Row(y), stripes.Row(y + 1), 255);
    flag->SetPixels(std::move(stripes));
    // Ten rows of the picture fall on one pixel. Sampling a single row would give 0 or 1, so a
    // value near 0.2 shows that they are averaged.
    EXPECT_NEAR(At({0, 0}).r, 0.2, 0.1);
}

TEST_F(UiDrawing, DrawsOnlyFramesThatLookDifferent) {
    auto& root = CanvasFromYaml(R"(
children:
  - {name: Shown, Label: {text: a}, Image: {}}
  - {name: Faded, UiGroup: {alpha: 0}, Label: {text: a}}
)");
    auto& shown = *root.Find("Shown");
    const auto flag = Flag();
    shown.GetComponent<Image>()->SetTexture(flag);
    Display::SetDrawsFrames(true);
    // Counts the frames drawn during three steps. A visible change must give 1, not 3, since the
    // later frames look the same.
    const auto drawsAfter = [](const std::function<void()>& change) {
        const auto before = Display::DrawnFrameCount();
        change();
        StepFrames(3);
        return Display::DrawnFrameCount() - before;
    };
    // The canvas has not been drawn since it was set up, so the first call gives 1 without a
    // change. It must come first, or that frame would be counted for the next change.
    EXPECT_EQ(drawsAfter([] {}), 1);
    EXPECT_EQ(drawsAfter([] { SceneObject::Create("Elsewhere").transform.SetLocalPosition(UP); }), 0);
    // The group's alpha of 0 hides the label, so its new text alters nothing on the screen.
    EXPECT_EQ(drawsAfter([&] { root.Find("Faded")->GetComponent<Label>()->SetText("b"); }), 0);
    EXPECT_EQ(drawsAfter([&] { shown.GetComponent<Label>()->SetText("b"); }), 1);
    EXPECT_EQ(drawsAfter([&] { flag->SetPixels(Pixels::Filled(40, 80, RED)); }), 1);
    EXPECT_EQ(drawsAfter([&] { shown.transform.SetLocalScale(Vec3(0.5f)); }), 1);
    EXPECT_EQ(drawsAfter([&] { shown.GetComponent<Box>()->SetOffset({0, 9}); }), 1);
    EXPECT_EQ(drawsAfter([] { Screen::SetOrientation(ScreenOrientation::LandscapeLeft); }), 1);
    // Hiding the canvas also takes one frame, to remove its picture from the screen.
    EXPECT_EQ(drawsAfter([&] { root.GetComponent<Canvas>()->SetEnabled(false); }), 1);
}

TEST_F(UiDrawing, TheSceneDrawsWorldCanvasesUnderTheOverlays) {
    struct Scene : IScreenLayer {
        // Asks for no frames of its own.
        bool NeedsRedraw() override { return false; }
        void Draw() override {
            // With 90 degrees and an aspect of 0.5, the view at distance 5 is 10 high and 5 wide.
            // The sheet is 200 * 0.01 = 2 wide, so its edge lies at 0.4 of the half width, between
            // the probes at 95 and 105.
            Canvas::DrawWorld(Mat4(1), glm::perspective(glm::radians(90.f), 0.5f, 0.1f, 9.f), mask);
        }
        // One bit for each layer; this one admits layer 5, where the sheet lies.
        std::uint32_t mask = 1 << 5;
    } scene;
    const auto layer = Display::AddLayer(Display::Depth::Scene, scene);
    CanvasFromYaml("children: [{Box: {size: 20}, Image: {color: [0, 0, 1]}}]");
    auto& sheet = CanvasFromYaml(
        "Canvas: {mode: World}\nlayer: 5\nposition: [0, 0, 5]\nscale: 0.01\nBox: {size: 200}\nImage: {color: [1, 0, "
        "0]}");
    EXPECT_THAT(At({0, 0}), LooksLike(BLUE));
    EXPECT_THAT(At({95, 0}), LooksLike(RED));
    EXPECT_THAT(At({105, 0}), LooksLike(BLACK));
    // Leaves only layer 0 in the mask, so the sheet is no longer drawn.
    scene.mask = 1;
    EXPECT_THAT(At({95, 0}), LooksLike(BLACK));
    // As an overlay the sheet does not depend on the scene's mask any more, and it covers the blue
    // image.
    sheet.GetComponent<Canvas>()->SetMode(CanvasMode::Overlay);
    EXPECT_THAT(At({0, 0}), LooksLike(RED));
    // The layer refers to the local scene, so it must be removed before that goes out of scope.
    layer.Dispose();
}

TEST_F(UiDrawing, EmojiKeepTheirColors) {
    CanvasFromYaml("Label: {text: 🟥, size: 100, align: Center, color: [0, 0, 1]}");
    // Compares channels instead of matching a color, because the exact red is up to the emoji
    // font. The label's blue must not tint it.
    EXPECT_GT(At({0, 0}).r, At({0, 0}).b + 0.5f);
}

TEST_F(UiDrawing, TextSurvivesAFullAtlas) {
    auto& label = *CanvasFromYaml("Label: {text: ■, align: Center}").GetComponent<Label>();
    // Asks for the same large glyph at forty sizes in turn, from 460 to 499. The probe at 150 is
    // inside the square at the smallest of them, so a glyph that found no room would show as
    // black.
    for (float size = 460; size < 500; ++size) {
        label.SetFontSize(size);
        ASSERT_THAT(At({150, 0}), LooksLike(WHITE)) << size;
    }
}

}  // namespace
}  // namespace selvik
