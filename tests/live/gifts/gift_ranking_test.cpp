/*
 * Checks the in-game gift ranking: which users get a row, where the rows stand, and how they slide
 * when a new list arrives. A case stores a list, shows the view, which sets itself up from the
 * stored one, then publishes further lists and steps the clock through the slide, looking once in
 * the middle and once after about a second. Rows come from a pool, so the cases follow both the
 * ranked nodes and the pool, where rows that have dropped out wait to be used again.
 */
#include <gmock/gmock.h>

#include "app/registry.h"
#include "core/util/screen_util.h"
#include "live/gifts/gift_repositories.h"
#include "live/gifts/live_gift_ranking.h"
#include "platform/scene/search.h"
#include "service/wiring/implements_factory.h"
#include "support/canvas_from_yaml.h"
#include "support/driver.h"
#include "support/service_test.h"

namespace selvik {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;
using Ranking = std::vector<GiftRankingUserInfo>;

// Where newcomers start and dropped rows end, below the ranked places.
constexpr Vec2 OUTSIDE = LiveGiftRanking::POSITION_OUT_OF_RANK;

/// The icons come from the development server; "sample-fan" is the signed-in user.
class GiftRankingThread : public ServiceTest {
protected:
    GiftRankingThread() {
        RegisterLayers();
        ScreenUtil::ChangeScreenOrientation(ScreenOrientation::LandscapeLeft);
    }

    Ranking Of(std::initializer_list<std::string> ids) const {
        Ranking ranking;
        int icon = 0;
        // Six pictures are used in rotation: the first user gets icon-1, the sixth icon-6 and the
        // seventh icon-1 again.
        for (const auto& id : ids)
            ranking.push_back({server.Url() + "/pictures/icon-" + std::to_string(icon++ % 6 + 1) + ".png", id});
        return ranking;
    }
    static void Store(Ranking ranking) { ImplementsFactory::Create<ISaveGiftRankingUseCase>()->Execute(ranking); }
    // Reads back what the view saved as well, since a published list is stored in its shortened
    // form.
    static Ranking Stored() { return ImplementsFactory::Create<IGetGiftRankingUseCase>()->Execute({}).value(); }

    /// The in-game piece on a landscape screen, set up from the stored ranking.
    LiveGiftRanking& Show() {
        auto& root = CanvasFromYaml(R"(
Canvas: {}
children:
  - {template: UI/Pieces/Ground}
  - {template: Prefabs/InGameUI/Parts/GiftRanking, Box: {anchor: Left, margin: {left: 64}}}
)");
        auto& view = *root.GetComponentInChildren<LiveGiftRanking>();
        // Reads the stored ranking, so Store has to come before Show.
        view.Init();
        return view;
    }
    static void Publish(Ranking ranking) {
        LiveGiftRanking::OnReceiveGiftRanking::Instance(std::move(ranking)).PublishGlobal();
    }
    // Nodes are in order of rank and leave out rows that are on their way out, so the list changes
    // at once on a publish, before anything has moved.
    static std::vector<std::string> ShownIds(const LiveGiftRanking& view) {
        std::vector<std::string> ids;
        for (const auto& node : view.Nodes()) ids.push_back(node->UserId());
        return ids;
    }
    static std::vector<Vec2> Places(const LiveGiftRanking& view) {
        std::vector<Vec2> places;
        for (const auto& node : view.Nodes()) places.push_back(node->Position());
        return places;
    }
    std::vector<Vec2> PlacesOfRanks(LiveGiftRanking& view, int count) {
        std::vector<Vec2> places;
        for (int rank = 1; rank <= count; ++rank) places.push_back(view.PositionOf(rank));
        return places;
    }
    // Counts over the whole pool, which includes rows still sliding out that Nodes no longer
    // holds.
    static int ActiveRows(const LiveGiftRanking& view) {
        return static_cast<int>(
            std::ranges::count_if(view.Pool()->Rows(), [](const auto& node) { return node->Owner().IsActive(); }));
    }

    Driver user{"live-gift-ranking"};
};

TEST_F(GiftRankingThread, ShowsAndStoresTheFirstTenOnly) {
    const auto twelve = Of({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"});
    Store(twelve);
    auto& view = Show();
    EXPECT_THAT(ShownIds(view), ElementsAre("a", "b", "c", "d", "e", "f", "g", "h", "i", "j"));
    EXPECT_THAT(Places(view), ElementsAreArray(PlacesOfRanks(view, 10)));
    // Places go downwards, so y falls with the rank: one row height of 120 plus the spacing for
    // each step.
    EXPECT_EQ(view.PositionOf(2).y - view.PositionOf(1).y, -(120 + LiveGiftRanking::RANKING_NODES_SPACING));

    // The same twelve users reversed. Now "b" and "a" fall beyond the tenth place, and the stored
    // list is cut to ten along with the shown one.
    Publish(Of({"l", "k", "j", "i", "h", "g", "f", "e", "d", "c", "b", "a"}));
    EXPECT_THAT(ShownIds(view), ElementsAre("l", "k", "j", "i", "h", "g", "f", "e", "d", "c"));
    EXPECT_THAT(Stored(), SizeIs(10));
    EXPECT_EQ(Stored().front().UserId, "l");
}

TEST_F(GiftRankingThread, TheSameListAgainMovesNothingInOrOut) {
    const auto five = Of({"a", "b", "c", "d", "e"});
    Store(five);
    auto& view = Show();
    const auto before = Places(view);
    Publish(five);
    // Looks in the middle of what would be a slide, then past its end, so a row that left and came
    // back would be noticed too.
    StepSeconds(0.5);
    EXPECT_THAT(Places(view), ElementsAreArray(before));
    StepSeconds(0.6);
    EXPECT_THAT(Places(view), ElementsAreArray(before));
    EXPECT_THAT(view.Pool()->Rows(), SizeIs(5));
    EXPECT_EQ(view.Pool()->IdleCount(), 0);
    EXPECT_EQ(ActiveRows(view), 5);
}

TEST_F(GiftRankingThread, AClimberSlidesUpAndThoseItPassesSlideDown) {
    Store(Of({"a", "b", "c", "d", "e"}));
    auto& view = Show();
    const auto places = PlacesOfRanks(view, 5);
    // The rows are taken before the publish, because the positions in Nodes change with it. These
    // are "e" at rank 5 and "b" at rank 2.
    const Ref<LiveGiftRankingNode> climber = view.Nodes()[4], passed = view.Nodes()[1];
    Publish(Of({"a", "e", "b", "c", "d"}));
    StepSeconds(0.5);
    // Halfway, the climber is between its old place 5 and its new place 2; with y falling by rank
    // that means above the one and still below the other.
    EXPECT_GT(climber->Position().y, places[4].y);
    EXPECT_LT(climber->Position().y, places[1].y);
    EXPECT_LT(passed->Position().y, places[1].y);
    StepSeconds(0.55);
    EXPECT_EQ(climber->Position(), places[1]);
    EXPECT_EQ(passed->Position(), places[2]);
    EXPECT_THAT(Places(view), ElementsAreArray(places));
    // The change of order was made with the five rows already there, none added.
    EXPECT_THAT(view.Pool()->Rows(), SizeIs(5));
}

TEST_F(GiftRankingThread, ADroppedRowSlidesOutAndIsReusedForANewcomer) {
    Store(Of({"a", "b", "c"}));
    auto& view = Show();
    const Ref<LiveGiftRankingNode> dropped = view.Nodes()[1];
    Publish(Of({"a", "c", "x"}));
    const Ref<LiveGiftRankingNode> newcomer = view.Nodes()[2];
    // The dropped row is still sliding out when "x" arrives, so it cannot be reused yet and the
    // pool grows to four rows.
    EXPECT_NE(newcomer, dropped);
    EXPECT_EQ(newcomer->UserId(), "x");
    EXPECT_EQ(newcomer->Position(), OUTSIDE);
    StepSeconds(0.5);
    EXPECT_TRUE(dropped->Owner().IsActive());
    EXPECT_LT(dropped->Position().y, view.PositionOf(2).y);
    EXPECT_GT(newcomer->Position().y, OUTSIDE.y);
    StepSeconds(0.55);
    EXPECT_EQ(dropped->Position(), OUTSIDE);
    EXPECT_FALSE(dropped->Owner().IsActive());
    // Only after the slide does the row become inactive, lose its rank and count as idle.
    EXPECT_EQ(dropped->Ranking(), LiveGiftRanking::OUT_OF_RANKING);
    EXPECT_EQ(view.Pool()->IdleCount(), 1);
    EXPECT_EQ(newcomer->Position(), view.PositionOf(3));

    // The idle row comes back for the next newcomer, from below.
    Publish(Of({"a", "c", "x", "y"}));
    // "y" gets the very row that "b" had, so the pool stays at four and has none idle.
    EXPECT_EQ(view.Nodes()[3], dropped);
    EXPECT_EQ(dropped->Position(), OUTSIDE);
    EXPECT_EQ(view.Pool()->IdleCount(), 0);
    EXPECT_THAT(view.Pool()->Rows(), SizeIs(4));
}

TEST_F(GiftRankingThread, AnEmptyListMovesEveryRowOut) {
    Store(Of({"a", "b", "c"}));
    auto& view = Show();
    Publish({});
    // The ranked list is empty at once, while the three rows need the slide to reach the pool.
    EXPECT_THAT(view.Nodes(), IsEmpty());
    StepSeconds(1.05);
    EXPECT_EQ(view.Pool()->IdleCount(), 3);
    EXPECT_EQ(ActiveRows(view), 0);
    EXPECT_THAT(Stored(), IsEmpty());

    // The idle rows go with the view.
    view.Owner().Destroy();
    StepFrames();
    // Idle rows are inactive, so the search has to include those to prove that none was left
    // behind.
    EXPECT_THAT(FindComponents<LiveGiftRankingNode>(Inactive::Include), IsEmpty());
}

// The first mention of a user counts and later ones are skipped without leaving a gap: c, c, a, b,
// d, b becomes c, a, b, d on ranks 1 to 4.
TEST_F(GiftRankingThread, AUserListedTwiceHasOneRow) {
    Store(Of({"a", "b", "a", "c"}));
    auto& view = Show();
    EXPECT_THAT(ShownIds(view), ElementsAre("a", "b", "c"));
    Publish(Of({"c", "c", "a", "b", "d", "b"}));
    EXPECT_THAT(ShownIds(view), ElementsAre("c", "a", "b", "d"));
    StepSeconds(1.05);
    EXPECT_THAT(Places(view), ElementsAreArray(PlacesOfRanks(view, 4)));
    EXPECT_EQ(ActiveRows(view), 4);
}

TEST_F(GiftRankingThread, ASecondSetUpLeavesNoRowOfTheFirst) {
    Store(Of({"a", "b", "c"}));
    auto& view = Show();
    Publish(Of({"c", "d"}));
    // Stops in mid-slide, with "a" and "b" going out and "d" coming in, which is when a second
    // set-up has the most to clear away.
    StepSeconds(0.5);
    view.Init();
    StepFrames();
    // The second set-up reads the stored list, which the publish has replaced with "c" and "d".
    EXPECT_THAT(ShownIds(view), ElementsAre("c", "d"));
    const auto rows = view.Owner().GetComponentsInChildren<LiveGiftRankingNode>();
    EXPECT_THAT(rows, SizeIs(2));
    StepSeconds(1.05);
    EXPECT_THAT(Places(view), ElementsAreArray(PlacesOfRanks(view, 2)));
}

TEST_F(GiftRankingThread, MarksTheUsersOwnRowAlone) {
    Store(Of({"a", "b", "c", "d", "e", "f", "g", "h", sample::SELVIK_ID, "j"}));
    auto& view = Show();
    // Reads the marks from the nodes anew at each call, so it can be used before, during and after
    // the slide.
    const auto marked = [&] {
        std::vector<std::string> ids;
        for (const auto& node : view.Nodes())
            if (node->Owner().Find("Mine")->IsActive()) ids.push_back(node->UserId());
        return ids;
    };
    EXPECT_THAT(marked(), ElementsAre(sample::SELVIK_ID));
    // The icons load from the server, and the pictures saved below should show them.
    user.WaitUntil("the icons", [&] {
        return std::ranges::all_of(view.Nodes(),
                                   [](const auto& node) { return node->Owner().Find("Picture")->IsActive(); });
    });

    // The user climbs from 9 to 4 while "d" drops out.
    Publish(Of({"a", "b", "c", sample::SELVIK_ID, "e", "f", "g", "h", "j", "k"}));
    StepSeconds(0.4);
    user.Save("ranking-mid-slide");
    EXPECT_THAT(marked(), ElementsAre(sample::SELVIK_ID));
    StepSeconds(0.7);
    user.Save("ranking-settled");
    EXPECT_EQ(view.Nodes()[3]->UserId(), sample::SELVIK_ID);
    EXPECT_THAT(marked(), ElementsAre(sample::SELVIK_ID));
}

}  // namespace
}  // namespace selvik
