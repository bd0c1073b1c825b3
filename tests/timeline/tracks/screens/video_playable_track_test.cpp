#include "app/registry.h"
#include "core/content/core_share_asset_loader.h"
#include "platform/render/renderers/mesh_renderer.h"
#include "platform/scene/frame.h"
#include "platform/timeline/director.h"
#include "platform/video/video_player.h"
#include "sample_content/video/video_writer.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/temp_folder.h"
#include "timeline/tracks/screens/screen_tracks.h"

namespace selvik {
namespace {

/// A 1.5 s video in the content, played by two clips with a gap between them; a second track names a video that the
/// content lacks.
struct VideoPlayableThread : testing::Test {
    VideoPlayableThread() {
        CoreShareAssetLoader::GetVideoURLDelegate = [this](const std::string&, const std::string& path) {
            if (path != "Intro.mp4") throw std::out_of_range("the catalog has no video " + path);
            return video.string();
        };
    }
    ~VideoPlayableThread() override { Frame::Shutdown(); }

    /// Holds the timeline at `time`, frame after frame, until `condition` holds. A player has no time-out on the
    /// clock, so frames need not be held back for it.
    testing::AssertionResult HoldsUntil(double time, const std::function<bool()>& condition) {
        return StepUntil(
            [&] {
                director.SetTime(time);
                director.Evaluate();
                return condition();
            },
            1e9);
    }
    void At(double time, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            director.SetTime(time);
            director.Evaluate();
            StepFrames();
        }
    }

    TempFolder folder;
    const std::filesystem::path video = folder / "intro.mp4";
    bool saved = [this] {
        RegisterLayers();
        sample_content::SaveVideo(video, {.width = 16, .height = 16, .framesPerSecond = 10, .seconds = 1.5});
        return true;
    }();
    SceneObject& stage = SpawnYaml(R"(
Director: {timeline: Show, references: {screen: Screen, other: Other}}
children:
  - {name: Screen, VideoPlayer: {}, MeshRenderer: {mesh: Shapes/Quad, materials: [{shader: Unlit/Texture}]}}
  - {name: Other, VideoPlayer: {}}
)",
                                   {{"Show.yaml", R"(
tracks:
  - kind: VideoPlayableTrack
    videoPath: Intro.mp4
    videoPlayerReference: {objectName: Screen, exposedName: screen}
    clips: [{start: 0, duration: 3}, {start: 4, duration: 3}]
  - kind: VideoPlayableTrack
    videoPath: Missing.mp4
    videoPlayerReference: {objectName: Other, exposedName: other}
    clips: [{start: 0, duration: 7}]
)"}});
    Director& director = *stage.GetComponent<Director>();
    VideoPlayer& player = *stage.Find("Screen")->GetComponent<VideoPlayer>();
    VideoPlayer& other = *stage.Find("Other")->GetComponent<VideoPlayer>();
};

TEST_F(VideoPlayableThread, PlaysFromTheClipTimeHoldsItsLastWholeSecondAndPausesBetweenClips) {
    auto& surface = *stage.Find("Screen")->GetComponent<MeshRenderer>();
    const auto sharedMaterial = surface.SharedMaterial();
    director.Play();
    // The test moves the time by hand.
    director.SetEnabled(false);
    ASSERT_TRUE(HoldsUntil(0.2, [&] { return player.IsPlaying(); }));
    EXPECT_EQ(player.Url(), video.string());
    EXPECT_NEAR(player.Time(), 0.2, 0.05);
    // Its surface shows the video, with no room event to put it there, and the material it shared is left alone.
    EXPECT_EQ(surface.SharedMaterial()->MainTexture(), player.Picture());
    EXPECT_NE(sharedMaterial->MainTexture(), player.Picture());

    // At its end the video holds at 1 s, not 1.5 s, and stays there while the clip lasts.
    ASSERT_TRUE(HoldsUntil(1, [&] { return !player.IsPlaying(); }));
    EXPECT_NEAR(player.Length(), 1.5, 0.01);
    EXPECT_EQ(player.Time(), 1);
    At(2.5, 10);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), 1);

    // The next clip starts it again at its own time; a seek of the timeline does not move it; leaving pauses it.
    At(3.5);
    ASSERT_TRUE(HoldsUntil(4.5, [&] { return player.IsPlaying(); }));
    EXPECT_NEAR(player.Time(), 0.5, 0.05);
    At(5.2, 3);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_LT(player.Time(), 0.9);
    At(7.5);
    EXPECT_FALSE(player.IsPlaying());
    const double paused = player.Time();
    At(7.5, 5);
    EXPECT_EQ(player.Time(), paused);

    // A video that the content lacks leaves its track alone.
    EXPECT_EQ(other.Url(), "");
    EXPECT_FALSE(other.IsPrepared());
}

TEST_F(VideoPlayableThread, TheEndHandlerGoesWithTheGraph) {
    director.Play();
    director.SetEnabled(false);
    ASSERT_TRUE(HoldsUntil(0.5, [&] { return player.IsPlaying(); }));
    director.Stop();
    ASSERT_TRUE(player.IsPrepared());

    int ends = 0;
    player.Ended().Subscribe([&] { ++ends; });
    player.SetTime(1);
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return ends > 0; }, 1e9));
    // Its own end, with no hold to a whole second.
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(player.Time(), player.Length());
    EXPECT_GT(player.Time(), 1);
}

}  // namespace
}  // namespace selvik
