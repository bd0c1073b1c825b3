/*
 * Checks that the promotional videos play in a loop while the room's "playpv" is true, and that
 * the screens show and hide with it. The fixture writes two small videos into a temporary folder,
 * points the asset loader at them and builds the screens and the video surface by hand. The tests
 * switch the parameter with Enter and Change and then step until the decoders' threads have moved
 * the loop on.
 */
#include "live/room_status/promotional_video_presenter.h"

#include <gmock/gmock.h>

#include "core/content/core_share_asset_loader.h"
#include "live/room_status/operator_room.h"
#include "platform/scene/frame.h"
#include "sample_content/video/video_writer.h"
#include "support/temp_folder.h"

namespace selvik {
namespace {

/// Videos play on their decoders' threads.
class PromotionalVideoThread : public OperatorRoom {
protected:
    PromotionalVideoThread() {
        for (const char* name : {"first.mp4", "second.mp4"}) {
            // Kept tiny and short, since the loop test waits for several videos to play to their
            // end.
            sample_content::Video video{32, 16, 10, 0.3};
            video.paint = [](double, std::span<std::uint8_t> pixels) { std::ranges::fill(pixels, 128); };
            sample_content::SaveVideo(folder.Path() / name, video);
            auto record = std::make_shared<PromotionalVideo>();
            record->fileName = name;
            videos.push_back(record);
        }
        // The delegate is global and holds this fixture, so the destructor has to take it back.
        CoreShareAssetLoader::GetVideoURLDelegate = [this](const std::string&, const std::string& file) {
            return (folder.Path() / file).string();
        };
        auto& venue = SceneObject::Create("PromotionalScreens");
        // The first child of the venue, which ScreensShown reads. The surface stays outside the
        // venue, so hiding the screens does not switch it off.
        SceneObject::Create("Screen", &venue);
        auto& surface = SceneObject::Create("Surface");
        renderer = &surface.AddComponent<VideoRenderer>();
        renderer->videoPlayer = &surface.AddComponent<VideoPlayer>();
        renderer->meshRenderer = &surface.AddComponent<MeshRenderer>();
        renderer->meshRenderer->SetSharedMaterial(std::make_shared<Material>("Unlit/Texture"));
        presenter = &venue.AddComponent<PromotionalVideoPresenter>();
    }
    // The body runs before the members are destroyed, so the video folder still exists while the
    // frames are shut down.
    ~PromotionalVideoThread() override {
        CoreShareAssetLoader::GetVideoURLDelegate = nullptr;
        Frame::Shutdown();
    }

    bool Plays(const char* name) const {
        // The address is a full path in the temporary folder, hence the comparison of its end.
        return presenter->IsPlaying() && renderer->videoPlayer->Url().ends_with(name);
    }
    bool ScreensShown() const { return presenter->Owner().Child(0).IsActiveSelf(); }

    TempFolder folder;
    RecordList<PromotionalVideo> videos;
    Ref<VideoRenderer> renderer;
    Ref<PromotionalVideoPresenter> presenter;
};

TEST_F(PromotionalVideoThread, LoopsWhileAskedAndStartsOverFromTheFirstWhenAskedAgain) {
    Enter({{"playpv", false}});
    presenter->Initialize(renderer, videos);
    EXPECT_FALSE(ScreensShown());
    EXPECT_FALSE(presenter->IsPlaying());

    Change({{"playpv", true}});
    EXPECT_TRUE(ScreensShown());
    EXPECT_TRUE(Plays("first.mp4"));
    EXPECT_EQ(renderer->meshRenderer->SharedMaterials().at(0)->MainTexture(), renderer->videoPlayer->Picture())
        << "the surface shows the video";
    // Decoding keeps its own pace whatever the stepped clock does, so the limit is practically
    // none.
    ASSERT_TRUE(StepUntil([&] { return Plays("second.mp4"); }, 1e9));
    Change({{"dm", true}});
    EXPECT_TRUE(Plays("second.mp4")) << "another parameter leaves the loop alone";
    ASSERT_TRUE(StepUntil([&] { return Plays("first.mp4"); }, 1e9)) << "after the last comes the first";
    // On to the second video before stopping; from the first, the return to index 0 below would
    // prove nothing.
    ASSERT_TRUE(StepUntil([&] { return Plays("second.mp4"); }, 1e9));

    Change({{"playpv", false}});
    EXPECT_FALSE(ScreensShown());
    EXPECT_FALSE(presenter->IsPlaying());
    EXPECT_EQ(presenter->CurrentIndex(), 0);
    Change({{"playpv", true}});
    EXPECT_TRUE(Plays("first.mp4"));
}

TEST_F(PromotionalVideoThread, WithoutVideosTheScreensFollowTheRoomAndNothingPlays) {
    Enter({{"playpv", true}});
    // An empty list is allowed: the parameter alone decides about the screens, while playing needs
    // a video as well.
    presenter->Initialize(renderer, {});
    EXPECT_TRUE(ScreensShown());
    EXPECT_FALSE(presenter->IsPlaying());
    EXPECT_TRUE(renderer->videoPlayer->Url().empty());
    Change({{"playpv", false}});
    EXPECT_FALSE(ScreensShown());
}

}  // namespace
}  // namespace selvik
