/*
 * Plays a short video on two surfaces and checks that room events reach the right display, that
 * visibility and volume follow, and that addresses outside the permitted set are refused. The
 * fixture writes the clip, spawns surfaces for displays 1 and 2 and steps two frames before any
 * event is sent. Play wraps one entry into the list that PlayMovie carries, while Player and Shown
 * take an index, so display 2 is index 1. Playback progress is awaited with Eventually instead of
 * a fixed number of frames.
 */
#include "timeline/screens/video_renderer_controller.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/download/asset_download_manager.h"
#include "platform/scene/frame.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_rpc_event_receiver.h"
#include "sample_content/video/video_writer.h"
#include "support/concert.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using namespace testing;
using Code = NetworkConstants::RoomEventCode;

/// A player has no time-out on the clock, so frames need not be held back for it.
AssertionResult Eventually(const std::function<bool()>& condition) { return StepUntil(condition, 1e9); }

/// Video surfaces 1 and 2, each with its controller, and a short video in the download folder.
class VideoSurfacesThread : public Test {
protected:
    VideoSurfacesThread() {
        RegisterLayers();
        // The folder has to exist before the clip is written into it. The member clip already has
        // its value, because members are initialised before this body runs.
        std::filesystem::create_directories(AssetDownloadManager::DownloadBasePath() / "Videos");
        // Ten frames per second for 0.5 s makes five pictures: short enough to wait for its end,
        // long enough to observe it playing.
        sample_content::SaveVideo(clip, {.width = 16, .height = 16, .framesPerSecond = 10, .seconds = 0.5});
        for (const int id : {1, 2}) {
            auto& surface =
                SpawnYaml("{VideoRenderer: {meshRenderer: ., videoPlayer: ., displayId: " + std::to_string(id) +
                          "}, VideoPlayer: {}, MeshRenderer: {mesh: Shapes/Plane, materials: [{shader: "
                          "Unlit/Texture}]}}");
            // Added after the YAML has made the VideoRenderer and VideoPlayer, because the
            // controller removes itself when either is absent.
            surface.AddComponent<VideoRendererController>();
            surfaces.push_back(surface.GetComponent<VideoRenderer>());
        }
        events = &SceneObject::Create("Events").AddComponent<RoomRPCEventReceiver>();
        StepFrames(2);
    }
    ~VideoSurfacesThread() override { Frame::Shutdown(); }

    void Event(Code code, RoomValue content) {
        events->NotifyEvent(static_cast<std::uint8_t>(code), std::move(content));
        StepFrames(1);
    }
    // An entry is five values in fixed order: address, display id, a flag left false here, whether
    // to hide at the end, and whether to loop. Type and count have to match, or the entry is
    // ignored.
    static RoomValue Entry(std::string url, std::int32_t display, bool endBack, bool loop) {
        return std::vector<RoomValue>{std::move(url), display, false, endBack, loop};
    }
    void Play(std::int32_t display, bool endBack, bool loop) {
        Event(Code::PlayMovie, std::vector<RoomValue>{Entry(clip, display, endBack, loop)});
    }
    VideoPlayer& Player(int i) const { return *surfaces[i]->videoPlayer; }
    bool Shown(int i) const { return surfaces[i]->meshRenderer->IsEnabled(); }

    const std::string clip = AssetDownloadManager::DownloadBasePath() / "Videos" / "clip.mp4";
    std::vector<VideoRenderer*> surfaces;
    RoomRPCEventReceiver* events = nullptr;
};

TEST_F(VideoSurfacesThread, PlayOnlyTheirOwnDisplayAndKeepTheLastPictureUnlessAskedToHide) {
    // The mesh renderer is there from the start, but the surface must stay hidden until a video
    // has a picture to show.
    EXPECT_FALSE(Shown(0));
    EXPECT_FALSE(Shown(1));
    Play(2, false, false);
    EXPECT_EQ(Player(0).Url(), "");
    EXPECT_EQ(Player(1).Url(), clip);
    ASSERT_TRUE(Eventually([&] { return Shown(1); }));
    ASSERT_TRUE(Eventually([&] { return !Player(1).IsPlaying(); }));
    // A few more frames give a surface that wrongly hides after the end the chance to do so.
    StepFrames(3);
    EXPECT_TRUE(Shown(1));
    EXPECT_FALSE(Shown(0));

    // An entry list without this display leaves it as it is.
    Event(Code::PlayMovie, std::vector<RoomValue>{Entry(clip, 7, false, false)});
    EXPECT_TRUE(Shown(1));

    Play(2, true, false);
    ASSERT_TRUE(Eventually([&] { return Shown(1); }));
    // With endBack set, reaching the end hides the surface without a stop event.
    ASSERT_TRUE(Eventually([&] { return !Shown(1); }));
    EXPECT_FALSE(Player(1).IsPlaying());

    Play(2, false, true);
    // A position past 0.3 s proves that playback has begun. The clip lasts 0.5 s, so without the
    // loop it would end soon after.
    ASSERT_TRUE(Eventually([&] { return Player(1).Time() > 0.3; }));
    StepSeconds(1);
    EXPECT_TRUE(Player(1).IsPlaying());
    EXPECT_TRUE(Shown(1));
    // A stop names its display through the same kind of entry, and hides the surface at once even
    // though endBack is false.
    Event(Code::StopMovie, std::vector<RoomValue>{Entry(clip, 2, false, false)});
    EXPECT_FALSE(Player(1).IsPlaying());
    EXPECT_FALSE(Shown(1));
}

TEST_F(VideoSurfacesThread, SetTheVolumeOfEverySurfaceAndIgnoreContentsOfAnotherShape) {
    const auto volumes = [&] {
        std::vector<float> found;
        for (auto* surface : surfaces) found.push_back(surface->Owner().GetComponent<SoundSource>()->Volume());
        return found;
    };
    Event(Code::MoviePlayVolumeChange, 0.5f);
    EXPECT_THAT(volumes(), ElementsAre(0.5f, 0.5f));
    // In turn: an integer volume, an entry not wrapped in a list, an entry with three values
    // instead of five, a display id given as a float, a list of plain strings, and a valid list
    // under another code. The empty address below shows that no player was touched.
    const std::vector<std::pair<Code, RoomValue>> ignored = {
        {Code::MoviePlayVolumeChange, std::int32_t{1}},
        {Code::PlayMovie, Entry(clip, 2, false, false)},
        {Code::PlayMovie, std::vector<RoomValue>{std::vector<RoomValue>{clip, std::int32_t{2}, false}}},
        {Code::PlayMovie, std::vector<RoomValue>{std::vector<RoomValue>{clip, 2.0f, false, false, false}}},
        {Code::PlayMovie, std::vector<std::string>{clip}},
        {Code::ShowTvScreen, std::vector<RoomValue>{Entry(clip, 2, false, false)}},
    };
    for (const auto& [code, content] : ignored) Event(code, content);
    EXPECT_THAT(volumes(), ElementsAre(0.5f, 0.5f));
    EXPECT_EQ(Player(1).Url(), "");
}

TEST_F(VideoSurfacesThread, OpenOnlyWebAddressesAndFilesOfTheDownloadFolder) {
    const auto base = AssetDownloadManager::DownloadBasePath();
    // The scheme is compared without regard to case. The path through ".." begins with the
    // folder's text but leads out of it, so comparing prefixes alone would accept it. The folder
    // itself, relative paths and an address with a line break are refused too.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://videos.example/a.mp4", true},
        {"HTTP://videos.example/a.mp4", true},
        {clip, true},
        {"", false},
        {"/etc/passwd", false},
        {"file:///etc/passwd", false},
        {"ftp://videos.example/a.mp4", false},
        {"Videos/clip.mp4", false},
        {(base / ".." / "other.mp4").string(), false},
        {base.string(), false},
        {"https://videos.example/a.mp4\n-x", false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(VideoRendererController::IsAllowedUrl(url), allowed) << url;

    const LogCapture log;
    Event(Code::PlayMovie, std::vector<RoomValue>{Entry("/etc/passwd", 2, false, false)});
    EXPECT_EQ(Player(1).Url(), "");
    // A refused address is written to the log, and the player's own address stays empty.
    EXPECT_THAT(log.Lines(), Contains(HasSubstr("/etc/passwd")));
}

TEST_F(VideoSurfacesThread, ASurfaceWithoutRendererOrPlayerDropsItsController) {
    const LogCapture log;
    auto& bare = SceneObject::Create("Bare").AddComponent<VideoRendererController>();
    auto& noPlayer = SpawnYaml("{VideoRenderer: {}}").AddComponent<VideoRendererController>();
    // The controllers are destroyed within the next frames. A Ref then turns false, whereas the
    // plain references above must no longer be used.
    const Ref a = bare, b = noPlayer;
    StepFrames(2);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_THAT(log.Lines(), ElementsAre(HasSubstr("Cannot find required component: VideoRenderer"),
                                         HasSubstr("Cannot find required component: VideoPlayer")));
    // Sent after both controllers are gone: an event must no longer reach them.
    Event(Code::MoviePlayVolumeChange, 0.5f);
}

}  // namespace
}  // namespace selvik
