/*
 * Renders small scenes and reads pixels back to check what cameras show: projection, culling,
 * drawing order, target textures, output materials, stereo and world canvases. The tests share the
 * Studio fixture, whose camera stands at z = -5 and sees two units to each side of the origin on
 * the plane z = 0. At reads the pixel where a world point appears, while driver.Capture gives the
 * whole picture in pixel coordinates. Changes to a camera or an object show in the next picture
 * read.
 */
#include "platform/registry.h"
#include "platform/render/display.h"
#include "platform/render/view/xr_display.h"
#include "platform/ui/pointer.h"
#include "studio.h"

namespace selvik {
namespace {

const std::string RED_PAINT = "shader: Unlit/Texture, _Color: [1, 0, 0]";
const std::string GREEN_PAINT = "shader: Unlit/Texture, _Color: [0, 1, 0]";

class Cameras : public Studio {
protected:
    /// "Far" films the quarters on "Model", out of the main camera's view, into the texture that "Screen" shows.
    static SceneObject& FilmedPicture() {
        // Far and Screen both name the texture Picture, which is how the film reaches the screen.
        // The orthographic size is half the height seen, so 0.5 fits the 1 by 1 quad exactly and
        // its corners become the corners of the texture.
        auto& studio = SpawnYaml(R"(
children:
  - {name: Far, position: [0, 50, -1], Camera: {targetTexture: Picture, isOrthographic: true, orthographicSize: 0.5}}
  - {name: Model, position: [0, 50, 0], MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture}]}}
  - {name: Screen, scale: 4, MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture, _MainTex: Picture}]}}
)",
                                 {{"Picture.yaml", "{width: 64, height: 64}"}});
        studio.Find("Model")->GetComponent<Renderer>()->OwnMaterial()->SetMainTexture(Quarters());
        return studio;
    }
};

TEST_F(Cameras, DrawUprightAndUnmirroredWhereTheySayThingsAre) {
    Show("Quad", "shader: Unlit/Texture", "scale: 4").OwnMaterial()->SetMainTexture(Quarters());
    const Pixels picture = driver.Capture();
    // Rows of the picture count from the top, so (64, 64) is at the upper left. Screen points
    // count from the bottom: the world point (1, 1, 0) is 64 pixels right of and above the middle
    // at 128, which gives (192, 192), with its distance of 5 as the depth.
    EXPECT_TRUE(Looks(picture.At(64, 64), RED));
    EXPECT_TRUE(Looks(picture.At(192, 64), GREEN));
    EXPECT_TRUE(Looks(picture.At(64, 192), BLUE));
    EXPECT_LT(distance(camera.WorldToScreenPoint({1, 1, 0}), Vec3(192, 192, 5)), 0.01);

    camera.GetTransform().SetRotation(FromEuler({10, 20, 30}));
    for (const bool isOrthographic : {false, true}) {
        camera.isOrthographic = isOrthographic;
        const Vec3 point(1, -0.5, 2);
        // A round trip: the point is projected to the screen and the ray back through that pixel
        // has to pass through it again, at the point's own distance from the ray's origin.
        const Ray ray = camera.ScreenPointToRay(camera.WorldToScreenPoint(point));
        EXPECT_LT(distance(ray.PointAt(distance(ray.origin, point)), point), 1e-3);
    }
}

TEST_F(Cameras, ShowOnlyTheFrontsOfWhatIsInTheirMaskAndRange) {
    auto& quad = Show("Quad", RED_PAINT, "layer: 31");
    Transform& pose = quad.GetTransform();
    // Looks at the picture and at the number of renderers prepared. Zero means that the quad was
    // dropped before drawing; one means that it was submitted and only its faces were culled.
    const auto expectHidden = [&](const char* why, int renderers = 0) {
        EXPECT_TRUE(Looks(At(0, 0), Color::Black())) << why;
        EXPECT_EQ(SceneDrawing::Prepare().renderers, renderers) << why;
    };
    // All bits but the highest, so only layer 31, where the quad is, is left out. The -1 below
    // sets all 32 bits.
    camera.cullingMask = 0x7FFFFFFF;
    expectHidden("masked");
    camera.cullingMask = -1;
    // Beyond the far end, 0.05 in front of the lens, just past the right and the lower edge, and
    // at no valid place. At x = 2.6 the quad begins at 2.1, outside the view that ends at 2; at
    // 2.3 it begins at 1.8 and is seen again.
    for (const Vec3& place : {Vec3(0, 0, 1000), {0, 0, -4.95}, {2.6, 0, 0}, {0, -2.6, 0}, {0, NAN, 0}}) {
        pose.SetPosition(place);
        expectHidden("outside");
    }
    pose.SetPosition({2.3, 0, 0});
    EXPECT_TRUE(Looks(At(1.9, 0), RED));

    pose.SetPosition(Vec3(0));
    pose.SetRotation(AngleAxis(180, UP));
    expectHidden("turned away", 1);
    pose.SetRotation({});
    // A negative scale reverses the winding of the triangles. The quad still has to count as seen
    // from the front.
    pose.SetLocalScale({-1, 1, 1});
    EXPECT_TRUE(Looks(At(0, 0), RED));
    quad.Owner().Destroy();
    expectHidden("destroyed");
}

TEST_F(Cameras, DrawInTheOrderOfTheirDepth) {
    Show("Quad", RED_PAINT, "scale: 2");
    Show("Quad", GREEN_PAINT, "layer: 1, position: [0, 0, 1]");
    // Mask 2 is layer 1 alone, the green quad. Clearing only the depth keeps the red picture
    // underneath, yet lets green win although it is farther away.
    auto& over =
        *SpawnYaml("{position: [0, 0, -5], Camera: {depth: 1, clear: Depth, cullingMask: 2}}").GetComponent<Camera>();
    EXPECT_TRUE(Looks(At(0, 0), GREEN));
    EXPECT_TRUE(Looks(At(0.8, 0), RED));
    // Now this camera draws first, and the main camera then clears its picture away.
    over.depth = -1;
    EXPECT_TRUE(Looks(At(0, 0), RED));
    EXPECT_EQ(Camera::Main(), &camera);
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
    EXPECT_TRUE(Looks(At(0, 0), GREEN));
}

TEST_F(Cameras, LeaveTheirLastPictureInATexture) {
    auto& studio = FilmedPicture();
    // The film camera needs a frame to fill the texture before it is destroyed.
    StepFrames();
    studio.Find("Far")->Destroy();
    studio.Find("Model")->Destroy();
    StepFrames();
    EXPECT_TRUE(Looks(At(-1, 1), RED));
    EXPECT_TRUE(Looks(At(1, 1), GREEN));
    EXPECT_TRUE(Looks(At(-1, -1), BLUE));
}

TEST_F(Cameras, ShowTheirPictureThroughTheirOutputMaterial) {
    Show("Quad", "shader: Unlit/Texture", "scale: 4").OwnMaterial()->SetMainTexture(Quarters());
    const auto tinted = std::make_shared<Material>("Mask");
    tinted->SetMainColor({1, 0, 1});
    const auto leftHalf = std::make_shared<Material>("Mask");
    auto halves = Pixels::Filled(16, 1, Color::White());
    // Blackens the colour of the right eight pixels and leaves their alpha as it is.
    for (int x = 8; x < 16; ++x) std::fill_n(halves.Row(0) + x * Pixels::CHANNELS, 3, 0);
    leftHalf->SetTexture(PropertyIdOf("_MaskTex"), std::make_shared<Texture>(std::move(halves)));

    const Color BLACK = Color::Black(), WHITE = Color::White();
    // The output material multiplies the finished picture: magenta turns green into black and
    // white into magenta. The last case goes back to no material, to show that nothing of the
    // earlier ones stays behind.
    const struct {
        const char* name;
        std::shared_ptr<Material> material;
        // Top left, top right, bottom left, bottom right.
        std::array<Color, 4> seen;
    } cases[] = {
        {"plain", nullptr, {RED, GREEN, BLUE, WHITE}},
        {"tinted", tinted, {RED, BLACK, BLUE, {1, 0, 1}}},
        {"left-half", leftHalf, {RED, BLACK, BLUE, BLACK}},
        {"plain-again", nullptr, {RED, GREEN, BLUE, WHITE}},
    };
    for (const auto& test : cases) {
        camera.outputMaterial = test.material;
        const std::array<Vec2, 4> corners{{{-1, 1}, {1, 1}, {-1, -1}, {1, -1}}};
        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE(Looks(At(corners[i].x, corners[i].y), test.seen[i])) << test.name << " corner " << i;
        driver.Save(test.name);
    }
}

TEST_F(Cameras, ThatDrawOverOthersLetThemShowWhereTheirPictureIsEmpty) {
    Show("Quad", "shader: Unlit/Texture", "scale: 4").OwnMaterial()->SetMainTexture(Quarters());
    // With a mask of 0 this camera draws no object, so its picture is empty. Alpha blending lets
    // the quarters below show through; an opaque output covers them with black.
    auto& over =
        *SpawnYaml("{position: [0, 0, -5], Camera: {clear: Depth, depth: 1, cullingMask: 0}}").GetComponent<Camera>();
    over.outputMaterial = std::make_shared<Material>("Mask");
    for (const auto& [blend, seen] : {std::pair(Blend::Alpha, GREEN), {Blend::Opaque, Color::Black()}}) {
        over.outputMaterial->state.blend = blend;
        EXPECT_TRUE(Looks(At(1, 1), seen)) << static_cast<int>(blend);
    }
}

TEST_F(Cameras, PutTheirPictureIntoATextureThroughTheirOutputMaterial) {
    auto& studio = FilmedPicture();
    auto tinted = std::make_shared<Material>("Mask");
    // Cyan takes the red out of the film: the red quarter turns black and the white one cyan,
    // while green and blue stay.
    tinted->SetMainColor({0, 1, 1});
    studio.Find("Far")->GetComponent<Camera>()->outputMaterial = tinted;
    EXPECT_TRUE(Looks(At(-1, 1), Color::Black()));
    EXPECT_TRUE(Looks(At(1, 1), GREEN));
    EXPECT_TRUE(Looks(At(-1, -1), BLUE));
    EXPECT_TRUE(Looks(At(1, -1), {0, 1, 1}));
}

TEST_F(Cameras, DrawAnImageForEachEyeAndTurnWithTheHead) {
    Screen::Resize({2 * SIDE, SIDE});
    Show("Quad", GREEN_PAINT, "position: [0, 0, 100], scale: 8");
    // This quad is 0.32 in front of the camera. A unit at distance 1 covers 320 pixels, so a shift
    // of 32 pixels means that each eye is 32 * 0.32 / 320 = 0.032 from the middle. The quad is
    // about 20 pixels wide and so does not cover the centre at 128.
    Show("Quad", RED_PAINT, "position: [0, 0, -4.68], scale: 0.02");
    XrDisplay::Current() = {.device = "cardboard", .isEnabled = true, .eyeTextureScale = 0.7f};
    driver.Save("stereo");
    const Pixels picture = driver.Capture();
    // What is far is in the middle of both; what is near is 32 pixels nearer to the nose.
    for (const int x : {128, 384}) EXPECT_TRUE(Looks(picture.At(x, 128), GREEN)) << x;
    for (const int x : {160, 352}) EXPECT_TRUE(Looks(picture.At(x, 128), RED)) << x;
    driver.Look({100, 0});
    EXPECT_GT(Angle(camera.GetTransform().LocalRotation(), Quat()), 5);

    XrDisplay::Current().LoadDevice("");
    // Looking around was written to the camera's local rotation, so it is put back by hand. The
    // single picture then has its middle at x = 256.
    camera.GetTransform().SetLocalRotation({});
    StepFrames();
    EXPECT_TRUE(Looks(driver.Capture().At(256, 128), RED));
}

TEST_F(Cameras, ShowWorldCanvasesBehindWhatIsNearerAndOverTheGlow) {
    RegisterPlatform();
    // The sheet is 300 * 0.01 = 3 units wide and covers (1, 1). There it hides the glowing quad
    // behind it, and blue must come out without any of that quad's glow. The green quad stands in
    // front and hides the sheet.
    auto& sheet = SpawnYaml("{scale: 0.01, Canvas: {mode: World}, Box: {size: 300}, Image: {color: [0, 0, 1]}}");
    SpawnYaml("PostProcessVolume: {}");
    Show("Quad", GREEN_PAINT, "position: [0, 0, -1]");
    Show("Quad", RED_PAINT + ", _Glow: 1", "position: [1, 1, 1]");
    EXPECT_TRUE(Looks(At(1, 1), BLUE));
    EXPECT_GT(At(-0.3, -0.3).g, 0.9);
    EXPECT_EQ(UiInput::HitTest(camera.WorldToScreenPoint({1, 1, 0})), &sheet);
}

TEST_F(Cameras, LeaveAnEmptySceneAloneUntilItChanges) {
    Display::SetDrawsFrames(true);
    StepFrames(2);
    const auto drawn = Display::DrawnFrameCount();
    StepFrames(3);
    EXPECT_EQ(Display::DrawnFrameCount(), drawn);
    auto& quad = Show("Quad", RED_PAINT);
    StepFrames(2);
    quad.SetEnabled(false);
    StepFrames(3);
    // Five frames were stepped since the count was taken but three drawn: the two with the quad
    // and one more to show that it is gone.
    EXPECT_EQ(Display::DrawnFrameCount(), drawn + 3);
}

}  // namespace
}  // namespace selvik
