/*
 * Loads master tables from tab-separated text under a class name and reads the records back
 * through static lookups such as Find. The tests cover how cells are parsed, how cells become
 * model paths and bones, and how records refer to each other. Loading a class again replaces its
 * table, which the tests use to swap or empty one.
 */
#include <gmock/gmock.h>

#include "core/content/core_share_asset_loader.h"
#include "core/master/avatar_records.h"
#include "core/master/event_records.h"
#include "support/log_capture.h"

namespace selvik {
namespace {

using testing::ElementsAre;

/// Cells are separated by "|".
void Load(const char* className, std::string rows) {
    std::ranges::replace(rows, '|', '\t');
    // Two header lines stand before the data, amid blank lines and mixed line ends, so each load
    // also relies on blank lines being skipped wherever they occur.
    CoreShareAssetLoader::CreateModelFromTSV(className, "\r\nnames\r\n\n\ntypes\n" + rows);
}

TEST(MasterRecords, ReadCellsByPositionAndForgiveBadOnes) {
    // Padding around a number is ignored; a letter, a missing cell and 2147483648, one past the
    // largest int, all read as 0. The last row repeats id 1: Find keeps to the first such row,
    // while Records holds both.
    Load("Live", "1|101|3|\r\n\r\n2| 102 |x|0\r\n3\n1|2147483648");
    ASSERT_EQ(Live::Records().size(), 4);
    EXPECT_EQ(Live::Find(1)->contentCode, 101);
    EXPECT_FALSE(Live::Find(1)->HasSetListGroupCode());
    EXPECT_EQ(Live::FindByContentCode(102)->setListGroupCode, 0);
    EXPECT_EQ(Live::Find(2)->sceneId, 0);
    EXPECT_EQ(Live::Find(3)->contentCode, 0);
    EXPECT_EQ(Live::Records()[3]->contentCode, 0);

    // Text keeps its spaces, unlike numbers. 255 fits its cell but 256 does not and becomes 0, as
    // does nan; -2e1 is read as -20.
    Load("Seat", "1|2| A |255|256|1.5|-2e1|nan|1|2|3|4");
    const auto seat = Seat::Find(1);
    EXPECT_EQ(std::tuple(seat->label, seat->kind, seat->cluster), std::tuple(" A ", 255, 0));
    EXPECT_EQ(seat->Position, Vec3(1.5f, -20, 0));
    EXPECT_EQ(seat->Rotation, QuatXyzw(1, 2, 3, 4));

    // Only the digit sets this flag here; the word "true" leaves it false.
    Load("AvatarCostume", "1|1|a|Dress|1\n2|1|a|b|true");
    EXPECT_TRUE(AvatarCostume::Find(1)->separateHead);
    EXPECT_FALSE(AvatarCostume::Find(2)->separateHead);
    // In a list, empty and unreadable parts are left out, so "3,,x, 4" gives 3 and 4, and an empty
    // cell gives an empty list.
    Load("WelcomeLive", "1|1|title|url|path|3,,x, 4|");
    EXPECT_THAT(WelcomeLive::Find(1)->AvatarCostumeIds, ElementsAre(3, 4));
    EXPECT_THAT(WelcomeLive::Find(1)->AvatarPropIds, ElementsAre());

    const LogCapture log;
    Load("WelcomeLiveOutgame", "1");
    EXPECT_THAT(log.Lines(), ElementsAre(testing::EndsWith("Type not found WelcomeLiveOutgame")));
}

TEST(MasterRecords, NameModelsAndBones) {
    Load("SceneProp", "1|1|a|BigBall|0|0|0|0|0|0|1|1|2|3");
    Load("PhysicProp", "1|1|a|BigBall|0|0|0|0|0|0|1|4|5|6");
    EXPECT_EQ(SceneProp::Find(1)->ModelPath(), "Prefabs/SceneProps/bigball");
    EXPECT_EQ(SceneProp::Find(1)->Scale, Vec3(1, 2, 3));
    EXPECT_EQ(LiveShare::PhysicProp::Find(1)->ModelPath(), "prefabs/physicprops/bigball");
    EXPECT_EQ(LiveShare::PhysicProp::Find(1)->Velocity, Vec3(4, 5, 6));

    // A cell may hold an exact bone name or its number. A name in the wrong case, a number outside
    // 0 to 54 and an empty cell all fall back to 10.
    for (const auto& [cell, bone] : {std::pair("RightHand", 18),
                                     {"54", 54},
                                     {"UpperChest", 54},
                                     {"0", 0},
                                     {"righthand", 10},
                                     {"55", 10},
                                     {"-1", 10},
                                     {"", 10}}) {
        Load("AvatarProp", std::string("1|1|a|Mic|") + cell);
        EXPECT_EQ(static_cast<int>(AvatarProp::Find(1)->BoneEnum()), bone) << cell;
    }
}

TEST(MasterRecords, KeepReferencesOnceFoundAndOutliveTheirTable) {
    Load("Live", "1|101|7\n2|102|8\n3|103|7");
    const auto live = Live::Find(1);
    // No scene is loaded yet. The same record finds its scene further down, so a miss must not be
    // remembered.
    EXPECT_FALSE(live->Scene());
    Load("Scene", "7|ホール|Hall");
    auto hall = live->Scene();
    ASSERT_TRUE(hall);
    EXPECT_THAT(hall->Lives(), ElementsAre(live, Live::Find(3)));

    // Empties both tables. The answers below come from references that were found earlier, which
    // is why Scene() and Lives() are called before this.
    Load("Live", "");
    Load("Scene", "");
    EXPECT_EQ(hall->Lives().size(), 2);
    EXPECT_EQ(live->Scene()->fileName, "Hall");
    // Letting go of the test's own pointer frees the scene, so the live that found it must not own
    // it.
    const std::weak_ptr watched = std::exchange(hall, nullptr);
    EXPECT_TRUE(watched.expired());
}

}  // namespace
}  // namespace selvik
