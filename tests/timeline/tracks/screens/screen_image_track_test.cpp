#include "app/registry.h"
#include "platform/render/pixels.h"
#include "platform/timeline/director.h"
#include "presentation/screens/tv_screen_object.h"
#include "support/app.h"
#include "support/concert.h"
#include "support/run_to_end.h"
#include "timeline/tracks/screens/screen_tracks.h"

namespace selvik {
namespace {

constexpr auto KIND = TextureKind::ImageTimeline;

/// Screens 1 and 2, both showing a poster, and movie surface 1, against a cloud store that holds "icon-1.png".
/// The cache holds "a.png" and "b.png" already.
struct ScreenImageThread : testing::Test {
    App app{"screen_image_track"};
    bool registered = [] {
        RegisterLayers();
        for (const char* name : {"a.png", "b.png"})
            RunToEnd(ScreenTextureBase::AddTextureInfo(KIND, name, EncodePng(Pixels::Filled(4, 4, {0, 1, 0}))));
        return true;
    }();
    // The fourth and fifth clips overlap; the sixth one's display has no surface, the seventh one's screen has no
    // renderer, and the last one names no picture.
    SceneObject& stage = SpawnYaml(R"(
Director: {timeline: Show}
children:
  - name: One
    TvScreenObject: {imageRenderer: ., id: 1}
    MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/Texture, _MainTex: Poster}]}
  - name: Two
    TvScreenObject: {imageRenderer: ., id: 2}
    MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/Texture, _MainTex: Poster}]}
  - name: Movie
    LoopMovieController: {targetRenderer: ., id: 1}
    MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: Unlit/UVAnimator}]}
  - {name: Bare, TvScreenObject: {id: 3}}
)",
                                   {{"Poster.png", EncodePng(Pixels::Filled(2, 2, {1, 0, 0}))}, {"Show.yaml", R"(
tracks:
  - kind: ScreenImageTrack
    clips:
      - {start: 0, duration: 1, data: {textureName: a.png, displayId: 1}}
      - {start: 1, duration: 1, data: {textureName: b.png, displayId: 1}}
      - {start: 3, duration: 1, data: {imageType: UVAnimation, textureName: a.png, displayId: 1}}
      - {start: 5, duration: 2, data: {textureName: a.png, displayId: 2}}
      - {start: 5, duration: 2, data: {textureName: icon-1.png, displayId: 1}}
      - {start: 8, duration: 1, data: {textureName: b.png, displayId: 9}}
      - {start: 9, duration: 1, data: {textureName: b.png, displayId: 3}}
      - {start: 10, duration: 1, data: {textureName: "", displayId: 1}}
)"}});
    Director& director = *stage.GetComponent<Director>();
    Renderer& one = *stage.Find("One")->GetComponent<Renderer>();
    Renderer& two = *stage.Find("Two")->GetComponent<Renderer>();
    Renderer& movie = *stage.Find("Movie")->GetComponent<Renderer>();
    const std::shared_ptr<Texture> poster = one.SharedMaterial()->MainTexture();

    /// The picture on a surface, or nothing while it is hidden.
    static std::shared_ptr<Texture> Shown(const Renderer& surface) {
        return surface.IsEnabled() ? surface.SharedMaterial()->MainTexture() : nullptr;
    }
    static std::shared_ptr<Texture> Cached(const char* name) { return ScreenTextureBase::GetTexture(KIND, name); }

    void Start() {
        director.Play();
        // The test moves the time by hand.
        director.SetEnabled(false);
    }
};

TEST_F(ScreenImageThread, FetchesWhatTheCacheLacksAsTheGraphStartsAndGivesTheScreensBackAtTheStop) {
    ASSERT_NE(poster, nullptr);
    Start();
    ASSERT_TRUE(StepUntil([] { return ScreenTextureBase::IsFileDownloaded(KIND, "icon-1.png"); }));
    const auto asked = [&](const std::string& name) {
        return std::ranges::count_if(
            app.server.Requests(), [&](const auto& request) { return request.target.find(name) != std::string::npos; });
    };
    EXPECT_EQ(asked("icon-1.png"), 1);
    EXPECT_EQ(asked("a.png"), 0);
    EXPECT_EQ(asked("b.png"), 0);
    EXPECT_EQ(asked("images"), 1) << "a clip without a picture fetches nothing";

    director.SetTime(5.5);
    director.Evaluate();
    EXPECT_EQ(Shown(one), Cached("icon-1.png"));
    director.Stop();
    EXPECT_EQ(Shown(one), poster);
    EXPECT_EQ(Shown(two), poster);
    EXPECT_EQ(Shown(movie), nullptr);
}

TEST_F(ScreenImageThread, ShowOneClipAtATimeOnTheSurfaceOfItsKindAndKeepItThroughGaps) {
    Start();
    ASSERT_TRUE(StepUntil([] { return ScreenTextureBase::IsFileDownloaded(KIND, "icon-1.png"); }));
    const struct {
        double time;
        std::shared_ptr<Texture> one, two, movie;
    } cases[] = {
        {0.5, Cached("a.png"), poster, nullptr},
        {1, Cached("b.png"), poster, nullptr},  // the cut: the first hidden and the second shown in one frame
        {2.5, Cached("b.png"), poster, nullptr},
        {3.5, nullptr, poster, Cached("a.png")},  // the same display id, but the movie surface
        {4.5, nullptr, poster, Cached("a.png")},
        // Of the overlapping pair only the later one shows: screen 2 is never touched.
        {5, Cached("icon-1.png"), poster, nullptr},
        {6.5, Cached("icon-1.png"), poster, nullptr},
        {8.5, nullptr, poster, nullptr},
        {9.5, nullptr, poster, nullptr},
        {10.5, nullptr, poster, nullptr},
    };
    for (const auto& each : cases) {
        director.SetTime(each.time);
        director.Evaluate();
        EXPECT_EQ(Shown(one), each.one) << each.time;
        EXPECT_EQ(Shown(two), each.two) << each.time;
        EXPECT_EQ(Shown(movie), each.movie) << each.time;
    }

    // While the pair lasts, the track does not take a screen back from another writer.
    director.SetTime(5.5);
    director.Evaluate();
    two.SharedMaterial()->SetMainTexture(Cached("b.png"));
    director.SetTime(6);
    director.Evaluate();
    EXPECT_EQ(Shown(two), Cached("b.png"));
}

}  // namespace
}  // namespace selvik
