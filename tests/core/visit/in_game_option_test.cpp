/*
 * Checks the options of a visit: their defaults, partial updates, lookups in the loaded tables and
 * access through a holder in the scene. Load turns short rows into a table for the asset loader,
 * and a test loads its rows before the lookup that needs them. The last test covers the life of
 * the holder, from its creation to the loading of another scene.
 */
#include "core/visit/in_game_option.h"

#include <gmock/gmock.h>

#include "core/app/application_util.h"
#include "core/content/core_share_asset_loader.h"
#include "platform/scene/scenes.h"
#include "support/frames.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Cells are separated by "|".
void Load(const char* className, std::string rows) {
    // The loader gets tab separated text with two heading lines, so the first row given here is
    // the third line of the table.
    std::ranges::replace(rows, '|', '\t');
    CoreShareAssetLoader::CreateModelFromTSV(className, "names\ntypes\n" + rows);
}

TEST(InGameOption, StartsAtItsDefaults) {
    const auto param = LiveSceneParam::Create();
    const auto& option = *param.InGameOption;
    EXPECT_EQ(option.MotionType, MotionType::Zrk);
    EXPECT_FALSE(option.VRType);
    EXPECT_FALSE(option.IsShowInteractionUi);
    EXPECT_FALSE(option.JoinRoomName);
    EXPECT_FALSE(option.SetList);
    EXPECT_EQ(option.PlayerID, 0);
}

TEST(InGameOption, SetChangesOnlyWhatIsGiven) {
    Load("Scene", "1|hall|Hall");
    InGameOption option;
    option.Set(Vec3(1, 2, 3), Quat(), VRType::Swipe, 7, Scene::Find(1), std::vector<std::shared_ptr<PlayableInfo>>{},
               MotionType::Motive);

    // Empty arguments, a null scene and a left out motion type keep what the first call set, so
    // VRType is the one value that may change.
    option.Set({}, {}, VRType::BothEye, {}, nullptr, {});
    EXPECT_EQ(option.VRType, VRType::BothEye);
    EXPECT_EQ(option.DefaultPosition, Vec3(1, 2, 3));
    EXPECT_EQ(option.DefaultRotation, Quat());
    EXPECT_EQ(option.ContentCode, 7);
    EXPECT_EQ(option.CurrentScene, Scene::Find(1));
    // The first call gave a set list without entries. That counts as given, so it must be there
    // and must outlast the second call.
    EXPECT_TRUE(option.SetList);
    EXPECT_EQ(option.MotionType, MotionType::Motive);

    // Zero is a code that is given, not one that is left out.
    option.Set({}, {}, {}, 0, nullptr, {});
    EXPECT_EQ(option.ContentCode, 0);
}

TEST(InGameOption, SetsTheConnection) {
    InGameOption option;
    option.SetConnectionSetting(42, "127.0.0.1", 7000, "1234");
    EXPECT_EQ(option.JoinRoomName, "1234");
    EXPECT_EQ(option.PlayerID, 42);
    EXPECT_EQ(option.ServerHost, "127.0.0.1");
    EXPECT_EQ(option.ServerPort, 7000);
}

TEST(InGameOption, FindsNoSetListWithoutALiveOrItsGroup) {
    // Live 101 has an empty last cell and live 102 names group 5, while the one set list row
    // loaded below carries 6.
    Load("Live", "1|101|1|\n2|102|1|5");
    Load("SetList", "1|6|intro|0");
    EXPECT_FALSE(InGameOption::SearchSetList(999));
    EXPECT_FALSE(InGameOption::SearchSetList(101));
    // An unknown live or one without a group gives no list at all, whereas a group without
    // matching rows gives a list that is empty.
    const auto none = InGameOption::SearchSetList(102);
    ASSERT_TRUE(none);
    EXPECT_THAT(*none, IsEmpty());
}

TEST(InGameOption, KeepsThePromotionalVideosOfTheFirstRead) {
    Load("Live", "1|101|1|\n2|102|1|");
    Load("PromotionalVideo", "1|1|first.mp4\n2|2|second.mp4");
    InGameOption option;
    option.ContentCode = 999;
    // Before the live is there nothing is kept, so a later read can still find it.
    EXPECT_THAT(option.PromotionalVideos(), IsEmpty());
    option.ContentCode = 101;
    ASSERT_THAT(option.PromotionalVideos(), testing::SizeIs(1));
    // The code now names another live, but the videos of 101 were kept by the first read that
    // found its live, so "second.mp4" must not appear.
    option.ContentCode = 102;
    EXPECT_EQ(option.PromotionalVideos()[0]->fileName, "first.mp4");
}

TEST(InGameOption, IsReadThroughTheHolderOfTheVisit) {
    const LogCapture log;
    EXPECT_FALSE(ApplicationUtil::IsInGame());
    EXPECT_FALSE(InGameOptionObject::Option());
    // Without a holder both questions above are answered in the negative, and together they log a
    // single line.
    EXPECT_THAT(log.Lines(), ElementsAre(testing::HasSubstr("シーン上にObjectがありません")));

    auto param = LiveSceneParam::Create();
    param.InGameOption->EventID = 5;
    InGameOptionObject::Create<InGameOptionObject>(param.InGameOption);
    EXPECT_TRUE(ApplicationUtil::IsInGame());
    EXPECT_EQ(InGameOptionObject::Option()->EventID, 5);

    Scenes::Provide("Next", [] { return std::make_shared<Template>("Next"); });
    // The holder belongs to the scene, so loading another scene alone removes it. The shared
    // instance must be empty afterwards as well, or the visit would seem to go on.
    Scenes::LoadNow("Next", Scenes::Mode::Alone);
    StepFrames();
    EXPECT_FALSE(ApplicationUtil::IsInGame());
    EXPECT_FALSE(InGameOptionObject::Instance);
}

}  // namespace
}  // namespace selvik
