/*
 * Builds a small venue from YAML inside the running app and checks crowd, lights, screens, stereo
 * view and fade by the colours of the picture drawn. Each test gets the venue afresh from the
 * fixture. The steps of a test build on one another, for the lights, pictures and view that one
 * step sets up are still there in the next. Where something takes time, the tests step past its
 * duration or wait for a condition before they look.
 */
#include "platform/render/screen.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "presentation/lights/directional_light_changer.h"
#include "presentation/lights/image_fader.h"
#include "presentation/screens/tv_screen_object.h"
#include "presentation/screens/video_renderer.h"
#include "presentation/viewer/vr_util.h"
#include "sample_content/video/video_writer.h"
#include "support/app.h"
#include "support/concert.h"
#include "support/crowd.h"
#include "support/run_to_end.h"

namespace selvik {
namespace {

// Beams starts inactive and is named by the Dawn setting, and both screens start with their
// renderers off, so that the tests can see each of them come on. The positions of Screen and Movie
// are repeated as constants in the Show test and have to change together with these.
const char* const VENUE = R"(
Atmosphere: {ambient: "#4A4670"}
PostProcessVolume: {}
DirectionalLightChanger:
  directionalLight: Sun
  stageLightSettings:
    - {displayName: Night, directionalLightColor: "#5060C8"}
    - {displayName: Dawn, directionalLightColor: "#FF9048", intensity: 1.2, lightEffectItetems: [Beams]}
children:
  - {name: Eye, tag: MainCamera, position: [0, 3.4, -8], rotation: [5, 0, 0], Camera: {fieldOfView: 48, background: "#060612"}}
  - {name: Sun, rotation: [50, 20, 0], Light: {}}
  - {name: Floor, scale: 60, MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Lit, _Color: "#101024"}]}}
  - name: Stage
    position: [0, 0.5, 5]
    scale: [12, 1, 6]
    MeshRenderer: {mesh: Shapes/Cylinder, materials: [{shader: Lit}]}
    BGColorChanger: {}
    RendererIntensityChanger: {}
  - name: Beams
    active: false
    children:
      - {position: [-6, 9, 5], rotation: [60, 90, 0], LightBeam: {color: "#FFB070"}}
      - {position: [6, 9, 5], rotation: [60, -90, 0], LightBeam: {color: "#FFB070"}}
  - name: Screen
    position: [-3.4, 4.6, 8]
    rotation: [-90, 0, 0]
    scale: [6, 1, 4]
    MeshRenderer: {enabled: false, mesh: Shapes/Plane, materials: [{shader: Unlit/Texture}]}
    TvScreenObject: {tvScreen: ., imageRenderer: .}
  - name: Movie
    position: [3.4, 4.6, 8]
    scale: [6, 3.4, 1]
    MeshRenderer: {enabled: false, mesh: Shapes/Quad, materials: [{shader: Unlit/Texture}]}
    VideoPlayer: {}
    VideoRenderer: {meshRenderer: ., videoPlayer: .}
)";

// The length of the difference as a vector: colours that are 0.3 apart in one channel and 0.4 in
// another differ by 0.5.
float Difference(Color a, Color b) { return length(ToVector(a - b)); }

struct StageVenueThread : testing::Test {
    // The empty scene is loaded alone, and the venue is spawned only after it; the other way
    // round, the load would take the venue away again.
    StageVenueThread() {
        app.Start();
        Scenes::LoadNow("Empty", Scenes::Mode::Alone);
        Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
        SpawnYaml(VENUE);
        StepSeconds(0.2);
    }

    // Asks for the main camera on each call, so it needs one in the scene and follows whichever
    // view is current.
    Color At(Vec3 world) const { return app.ColorAt(Camera::Main()->WorldToScreenPoint(world)); }

    App app{std::string("stage/") + testing::UnitTest::GetInstance()->current_test_info()->name()};
};

// Seats the same crowd in two ways, one after the other, and holds both to the same checks.
TEST_F(StageVenueThread, Crowds) {
    for (const auto& [kind, name] :
         {std::pair{AudienceType::JobSystem, "jobs"}, {AudienceType::AnimationTexture, "shader"}}) {
        SCOPED_TRACE(name);
        const auto group = SeatCrowd(kind, 100);
        // A crowd of 100 has the indices 0 to 99, so 100 must give nothing.
        EXPECT_FALSE(group->GetModifier(100));
        group->GetModifier(9)->SetName("ひかり");
        const auto poseAt = [&](float time) {
            // Updates twice with the same time, so that a pose which reaches the picture one frame
            // late is still in it.
            for (int frame = 0; frame < 2; ++frame) {
                group->Update(time);
                StepFrames();
            }
            return app.Capture();
        };
        const Pixels raised = poseAt(0);
        app.Save(std::string(name) + "-raised");
        const Pixels swung = poseAt(0.5f);
        app.Save(std::string(name) + "-swung");
        // One whole beat later the picture must be the same to the last byte, so the movement
        // repeats and its drawing depends on nothing but the time given.
        EXPECT_TRUE(poseAt(1).rgba == raised.rgba);

        double pink = 0, cyan = 0, moved = 0;
        for (int y = 0; y < raised.height; ++y) {
            for (int x = 0; x < raised.width; ++x) {
                const Color color = raised.At(x, y);
                // Each comparison adds 1 or 0, which makes the sums counts of pixels. Pixels that
                // are neither pink nor cyan, such as the floor, are left out of the share below.
                pink += color.r > 0.9f && color.g < 0.6f;
                cyan += color.g > 0.8f && color.r < 0.6f;
                moved += Difference(color, swung.At(x, y)) > 0.4f;
            }
        }
        // 250 pink pixels beside 750 cyan ones give exactly 0.25, and 0.17 to 0.33 is accepted.
        // Without any coloured pixel the share is not a number and the check fails.
        EXPECT_NEAR(pink / (pink + cyan), 0.25, 0.08);
        EXPECT_GT(moved, (pink + cyan) / 2);

        group->Dispose();
        FindObject("Crowd")->Destroy();
        StepFrames();
        // The bodies must be gone before the next kind is seated, or they would be counted with
        // its own.
        EXPECT_FALSE(FindObject("AudienceBody0"));
    }
}

TEST_F(StageVenueThread, Show) {
    SeatCrowd(AudienceType::AnimationTexture, 100);
    constexpr Vec3 STAGE{0, 1, 6}, SCREEN{-3.4, 4.6, 8}, MOVIE{3.4, 4.6, 8};

    EXPECT_GT(At(STAGE).b, At(STAGE).r + 0.2f);
    app.Save("night");
    BaseLightChanger::FindLightChanger()->Fade(1, 1);
    // Asked for in the same frame as the fade before it. The warm stage below shows that the later
    // request wins.
    BaseLightChanger::FindLightChanger()->Fade(2, 1);
    StepSeconds(1.1);
    EXPECT_GT(At(STAGE).r, At(STAGE).b + 0.2f);
    EXPECT_TRUE(FindObject("Beams"));
    app.Save("dawn");

    auto& screen = *FindComponent<TvScreenObject>();
    const Color dark = At(SCREEN);
    screen.ShowTvScreen("cover-live.png", TextureKind::TvScreen);
    app.WaitUntil("the picture", [&] { return screen.imageRenderer->IsEnabled(); });
    EXPECT_GT(Difference(At(SCREEN), dark), 0.15f);
    const Vec2 size = screen.imageRenderer->SharedMaterial()->MainTexture()->Size();
    const Vec3 scale = screen.GetTransform().LocalScale();
    // The screen is a plane, so its height on the wall is its scale along z. It starts at 6 to 4,
    // a ratio of 1.5, and must take on the picture's.
    EXPECT_NEAR(scale.x / scale.z, size.x / size.y, 1e-3);
    app.Save("picture");

    // Lives until the end of the test, since the player reads the clip from it.
    const TempFolder folder;
    sample_content::Video video{64, 36, 10, 1};
    video.paint = [](double time, std::span<std::uint8_t> pixels) {
        // Four bytes make a pixel: red is strong before 0.45 s and blue after it. 230 against 70
        // is a gap of about 0.63, well over the 0.4 asked for below.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 4 == (time < 0.45 ? 0 : 2) ? 230 : 70;
    };
    SaveVideo(folder.Path() / "clip.mp4", video);
    const auto& surface = *FindComponent<VideoRenderer>();
    surface.videoPlayer->SetUrl(folder.Path() / "clip.mp4");
    surface.videoPlayer->Play();
    surface.meshRenderer->OwnMaterial()->SetMainTexture(surface.videoPlayer->Picture());
    surface.meshRenderer->SetEnabled(true);
    app.WaitUntil("the video's start", [&] { return surface.videoPlayer->Time() > 0.15; });
    EXPECT_GT(At(MOVIE).r, At(MOVIE).b + 0.4f);
    // Once playing has ended the last picture must stay on the surface, and that one is blue.
    app.WaitUntil("the video's end", [&] { return !surface.videoPlayer->IsPlaying(); });
    EXPECT_GT(At(MOVIE).b, At(MOVIE).r + 0.4f);
    app.Save("video");

    RunToEnd(VRUtil::SwitchToVR());
    StepFrames();
    const Pixels eyes = app.Capture();
    app.Save("stereo");
    // Compares each pixel of the left half with its counterpart in the right. Some must differ, as
    // the eyes stand apart, but fewer than 5 % of the whole picture's pixels, as both see the same
    // scene.
    double unlike = 0;
    for (int y = 0; y < eyes.height; ++y)
        for (int x = 0; x < eyes.width / 2; ++x)
            unlike += Difference(eyes.At(x, y), eyes.At(x + eyes.width / 2, y)) > 0.2f;
    EXPECT_GT(unlike, 0);
    EXPECT_LT(unlike, eyes.width * eyes.height * 0.05);

    auto& overlay = AssetStore::BuiltIn().Load<Template>("Prefabs/ImageFader")->Instantiate(FindObject("Eye"));
    // Anything nearer than the near plane is clipped, so the overlay sits just 0.02 beyond it.
    overlay.transform.SetLocalPosition(FORWARD * (Camera::Main()->nearClip + 0.02f));
    overlay.GetComponent<ImageFader>()->FadeOut(0.2f);
    StepSeconds(0.3);
    const Pixels black = app.Capture();
    // Every pixel has to be black, so the overlay must cover both eyes' views right to their
    // edges.
    EXPECT_TRUE(black.rgba == Pixels::Filled(black.width, black.height, Color::Black()).rgba);
}

}  // namespace
}  // namespace selvik
