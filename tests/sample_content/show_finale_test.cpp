#include <fmt/format.h>

#include "app/registry.h"
#include "core/content/core_share_asset_loader.h"
#include "core/content/path_define.h"
#include "core/master/event_records.h"
#include "core/visit/in_game_option.h"
#include "platform/base/files.h"
#include "platform/render/materials/property_block.h"
#include "platform/render/renderers/renderer.h"
#include "platform/render/screen.h"
#include "platform/render/texture.h"
#include "platform/scene/scenes.h"
#include "platform/scene/search.h"
#include "platform/video/video_player.h"
#include "presentation/screens/screen_textures.h"
#include "presentation/screens/tv_screen_object.h"
#include "support/content.h"
#include "support/driver.h"
#include "support/frames.h"
#include "support/run_to_end.h"
#include "support/sample_performer.h"
#include "support/sample_venue.h"
#include "timeline/prepare/timeline_wrapper.h"
#include "timeline/screens/video_renderer_controller.h"
#include "timeline/setlist/root_timeline.h"

namespace selvik {
namespace {

namespace fs = std::filesystem;

constexpr auto SCREEN_KIND = TextureKind::ImageTimeline;
constexpr const char* PICTURES[] = {"finale-thanks.png", "finale-encore.png", "finale-star.png"};
const PropertyId COLOR = PropertyIdOf("_Color");
const PropertyId ST = PropertyIdOf("_MainTex_ST");

/// The last song of a title's show, in its venue, as the event scene prepares it, with the cloud store's pictures of
/// the song already fetched.
class FinaleShow : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        OpenSampleVenue(title);

        const fs::path pictures = ProgramFolder() / "../share/selvik/sample/pictures";
        for (const char* name : PICTURES) {
            const auto bytes = ReadFile(pictures / name);
            ASSERT_TRUE(bytes) << name;
            if (!ScreenTextureBase::IsFileDownloaded(SCREEN_KIND, name))
                RunToEnd(ScreenTextureBase::AddTextureInfo(SCREEN_KIND, name, *bytes));
        }

        // As if the title's videos had been downloaded.
        const fs::path video = CoreShareAssetLoader::GetVideoURL("FinaleLights.mp4");
        fs::create_directories(video.parent_path());
        fs::copy_file(SampleContentSource() / title / "Videos/FinaleLights.mp4", video,
                      fs::copy_options::overwrite_existing);

        ASSERT_FALSE(SetList::Records().empty());
        first = SetList::Records().front()->id;
        PrepareSampleSetList();

        player = FindComponent<RootTimeline>();
        ASSERT_TRUE(player && player->Repository());
        for (const auto& entry : player->Repository()->Entries()) {
            if (entry.setList->playableDataName.ends_with("Finale")) {
                finale = entry.setList->id;
                break;
            }
            finaleStart += entry.Duration;
        }
        ASSERT_NE(finale, 0);
    }

    void TearDown() override { InGameOptionObject::Instance = nullptr; }

    /// Plays the show from `seconds` into the last song for a moment.
    void At(double seconds) {
        player->PlayTimeLine(first, static_cast<float>(finaleStart + seconds));
        StepFrames(3);
        ASSERT_EQ(player->PlayingId(), finale) << seconds;
    }

    static SceneObject& Object(const char* name) {
        auto* object = FindObject(name, Inactive::Include);
        EXPECT_TRUE(object) << name;
        return *object;
    }
    static const Renderer& RendererOf(const char* name) { return *Object(name).GetComponent<Renderer>(); }

    /// The cell of the sign's 4 by 2 sheet that shows, counted from the top left.
    static int SignCell() {
        const auto st = RendererOf("FinaleSign").GetPropertyBlock(0).GetVector(ST);
        if (std::abs(st.x - 0.25f) > 1e-4f || std::abs(st.y - 0.5f) > 1e-4f) return -1;
        return static_cast<int>(std::lround(st.z * 4)) + 4 * static_cast<int>(std::lround((0.5f - st.w) * 2));
    }

    /// What the curtain shows: "down", "up", or "rising" with the height of the moving curtain.
    static std::string Curtain() {
        std::vector<std::string> shown;
        if (Object("FinaleCurtainDown").IsActive()) shown.emplace_back("down");
        if (auto& moving = Object("FinaleCurtainRising"); moving.IsActive())
            shown.push_back(fmt::format("rising@{:.1f}", moving.transform.LocalPosition().y));
        if (Object("FinaleCurtainUp").IsActive()) shown.emplace_back("up");
        return fmt::format("{}", fmt::join(shown, " "));
    }

    /// The picture on a screen's surface, by its cloud-store name, or "hidden".
    static std::string Picture(const Renderer& surface) {
        if (!surface.IsEnabled()) return "hidden";
        const auto material = surface.SharedMaterial();
        const auto shown = material ? material->MainTexture() : nullptr;
        for (const char* name : PICTURES)
            if (shown && shown == ScreenTextureBase::GetTexture(SCREEN_KIND, name)) return name;
        return "other";
    }

    static int LampsShown() {
        int shown = 0;
        for (int lamp = 1; lamp <= 11; ++lamp) {
            const auto& object = Object(fmt::format("Lamp{}", lamp).c_str());
            if (object.IsActive() && object.transform.LocalScale().x > 0.05f) ++shown;
        }
        return shown;
    }

    const std::string title = GetParam();
    RootTimeline* player = nullptr;
    std::int32_t first = 0, finale = 0;
    double finaleStart = 0;
};

TEST_P(FinaleShow, EachPropAndScreenOfTheSongChangesOnCue) {
    const Renderer& left = *FindObject("LeftScreen")->GetComponent<TvScreenObject>()->imageRenderer;
    const Renderer& right = *FindObject("RightScreen")->GetComponent<TvScreenObject>()->imageRenderer;
    const Renderer& star = RendererOf("FinaleStarLeft");
    const Renderer& otherStar = RendererOf("FinaleStarRight");
    const auto leftBefore = left.SharedMaterial()->MainTexture();
    auto& video = *FindObject("MainScreen")->GetComponent<VideoPlayer>();
    // As the event scene gives every video surface.
    FindObject("MainScreen")->AddComponent<VideoRendererController>();
    Renderer& bigScreen = *FindObject("MainScreen")->GetComponent<Renderer>();

    Screen::SetOrientation(ScreenOrientation::LandscapeLeft);
    BringPerformersOnStage();
    SitInFirstSeat(title);
    Driver driver("show_finale/" + title);

    const struct {
        double time;
        const char* picture;
        std::string curtain;
        int signCell;
        const char* left;
        const char* right;
        const char* star;
        bool lamps;
    } rows[] = {
        // The curtain hides the big screen, the sign lights letter by letter, the screens keep the last song's.
        {0.5, nullptr, "down", 1, "other", "other", "hidden", false},
        {2, "01-curtain", "rising@4.1", 4, "other", "other", "hidden", false},
        {6, nullptr, "up", 6, "other", "other", "hidden", false},
        {12, "02-goodbyes", "up", 6, "finale-thanks.png", "finale-encore.png", "hidden", false},
        {20.25, "03-star-and-lamps", "up", 6, "finale-thanks.png", "finale-encore.png", "finale-star.png", true},
        {26.75, "04-swapped", "up", 7, "finale-encore.png", "finale-thanks.png", "finale-star.png", true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.time);
        At(row.time);
        EXPECT_EQ(Curtain(), row.curtain);
        EXPECT_EQ(SignCell(), row.signCell);
        EXPECT_EQ(Picture(left), row.left);
        EXPECT_EQ(Picture(right), row.right);
        EXPECT_EQ(Picture(star), row.star);
        EXPECT_EQ(Picture(otherStar), row.star);
        EXPECT_EQ(LampsShown() >= 4, row.lamps) << LampsShown();
        if (row.picture) driver.Save(row.picture);
    }

    // The light show runs on the big screen's own player from the curtain's rise on.
    EXPECT_EQ(video.Url(), CoreShareAssetLoader::GetVideoURL("FinaleLights.mp4"));
    EXPECT_TRUE(StepUntil([&] { return video.IsPlaying() && bigScreen.IsEnabled(); }, 3));
    EXPECT_NEAR(video.Length(), 28, 0.2);
    // With the player's picture on the screen, though no room movie has put it there.
    EXPECT_EQ(bigScreen.SharedMaterial()->MainTexture(), video.Picture());
    StepSeconds(0.5);
    driver.Save("05-light-show");

    // The rings beat: bright on the beat, dim just before the next one.
    At(18);
    const auto onBeat = RendererOf("FinaleRing").GetPropertyBlock(0).GetVector(COLOR);
    At(18.8);
    const auto offBeat = RendererOf("FinaleRing").GetPropertyBlock(0).GetVector(COLOR);
    EXPECT_GT(onBeat.x, offBeat.x + 0.3f) << onBeat.x << " " << offBeat.x;

    // The lamps are gone before the last flash.
    At(31.75);
    EXPECT_EQ(LampsShown(), 0);

    // At the stop the screens show again what they showed before, the star goes, and the sign's and rings' slots
    // are given back.
    player->StopTimeLine();
    StepFrames(2);
    EXPECT_EQ(left.SharedMaterial()->MainTexture(), leftBefore);
    EXPECT_EQ(Picture(star), "hidden");
    EXPECT_EQ(Picture(otherStar), "hidden");
    EXPECT_TRUE(RendererOf("FinaleSign").GetPropertyBlock(0).IsEmpty()) << "back to the sheet's own first cell";
    EXPECT_TRUE(RendererOf("FinaleRing").GetPropertyBlock(0).IsEmpty()) << "dark again";
    EXPECT_EQ(LampsShown(), 0) << "they stay off";
}

INSTANTIATE_TEST_SUITE_P(, FinaleShow, testing::Values("Corvi", "Lumen"), [](const auto& row) { return row.param; });

}  // namespace
}  // namespace selvik
