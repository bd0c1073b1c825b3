/*
 * Checks how the audience is built, coloured, swung and named. A manager picks a kind of crowd,
 * seats it and keeps per-seat data (colour index, time offset, swing flag) in its group, and most
 * tests read that data directly after a call, a global message or a remote call. Much of it is
 * drawn at random, so expectations are ranges around the expected share rather than exact counts.
 * Crowd time is a global render property, and the manager ends up below the positions object,
 * which some tests destroy to clear the scene.
 */
#include "realtime/crowd/audience_manager.h"

#include <gmock/gmock.h>

#include "app/registry.h"
#include "platform/math/random.h"
#include "platform/render/materials/property_block.h"
#include "platform/render/texture.h"
#include "platform/room/zrk_network.h"
#include "platform/scene/search.h"
#include "presentation/crowd/job_crowd.h"
#include "presentation/crowd/shader_crowd.h"
#include "realtime/crowd/greeting_audience_data.h"
#include "realtime/crowd/sync_penlight.h"
#include "support/concert.h"
#include "support/content.h"
#include "support/frames.h"
#include "support/memory_room.h"

namespace selvik {
namespace {

// How many seats the built-in settings give. Valid seat indexes run from 0 to 99, so SEATS itself
// is the first one out of range.
constexpr int SEATS = 100;

/// The built-in crowd settings and colours, seated at the built-in positions.
AudienceManager& BuiltCrowd(AudienceType type = AudienceType::Default, IDownloader* downloader = nullptr) {
    RegisterLayers();
    UseContentKeys();
    // A fixed seed makes the draws repeatable, so the ranges checked below do not fail by chance
    // from run to run.
    Random::Seed(7);
    auto& manager = SceneObject::Create("AudienceManager").AddComponent<AudienceManager>();
    manager.Initialize(downloader, type, -2);
    return manager;
}

// Tallies how often each value from 0 to kinds - 1 occurs. at() throws for a value outside that
// range, so a bad colour index fails the test instead of writing past the vector.
std::vector<int> Count(const std::vector<int>& values, int kinds) {
    std::vector<int> counts(kinds);
    for (const int value : values) ++counts.at(value);
    return counts;
}

TEST(AudienceManager, TakesAJobForEverySixSeatsUnlessTold) {
    // For -2 the count is a sixth of the seats, rounded down and capped at 100: 100 seats give 16,
    // 5 give 0, and 700 would give 116 but give 100. The requests -1, 0 and 8 come back unchanged,
    // whatever the number of seats.
    const std::tuple<int, int, int> cases[] = {
        {-2, 100, 16}, {-2, 5, 0}, {-2, 700, 100}, {-7, 0, 0}, {-1, 100, -1}, {0, 100, 0}, {8, 700, 8},
    };
    for (const auto& [requested, seats, jobs] : cases)
        EXPECT_EQ(AudienceManager::JobCountFor(requested, seats), jobs) << requested << " for " << seats;
}

TEST(AudienceManager, SeatsTheKindOfCrowdAskedForAtTheBuiltInPositions) {
    for (const auto type : {AudienceType::Default, AudienceType::AnimationTexture}) {
        auto& manager = BuiltCrowd(type);
        ASSERT_NE(manager.Group(), nullptr);
        EXPECT_EQ(manager.Group()->AudienceCount(), SEATS);
        const bool isJobCrowd = dynamic_cast<AudienceGroupJobSystem*>(manager.Group()) != nullptr;
        EXPECT_EQ(isJobCrowd, type == AudienceType::Default) << "the built-in settings ask for the job crowd";

        const auto& data = manager.Group()->Data();
        EXPECT_THAT(data.OffsetTimes, testing::Each(testing::AllOf(testing::Ge(-0.1f), testing::Le(0.1f))));
        // An even share would be 20 of the 100 seats for each of the five colours; more than 5
        // leaves room for chance.
        EXPECT_THAT(Count(data.ColorIndexes, 5), testing::Each(testing::Gt(5))) << "every colour has its seats";
        EXPECT_FALSE(manager.IsSwinging());

        SceneObject* positions = manager.Owner().Parent();
        ASSERT_NE(positions, nullptr);
        EXPECT_NE(positions->GetComponent<AudiencePositionReference>(), nullptr);
        StepFrames();
        // Once the seats have taken their poses, only the crowd is left below them.
        EXPECT_EQ(positions->ChildCount(), 1);
        // The manager sits below the positions, so destroying them takes manager and crowd along,
        // and the next kind starts without leftovers.
        positions->Destroy();
        StepFrames();
    }
}

TEST(AudienceManager, TakesTheEventsOwnCrowdAndColoursWhenItHasThem) {
    // An event without colours leaves the seats with those of their template.
    for (const char* table : {"[{penlightColor: '#FF0000'}, {penlightColor: '#00FF00'}]", "[]"}) {
        RegisterLayers();
        UseContentKeys();
        // Overrides the built-in settings with six seats, two of them named, and swaps in the
        // colour table under test.
        InstallContent("Corvi", {{"ScriptableObjects/Audience/AudienceSetting.yaml",
                                  "audienceWithJobSystemTemplate: Prefabs/Audience/AudienceWithJobSystem\n"
                                  "audienceCountTotal: 6\naudienceCountWithName: 2\n"},
                                 {"ScriptableObjects/LiveUI/PenlightColorSetting.yaml",
                                  std::string("colorTable: ") + table + "\n"}});
        auto& manager = SceneObject::Create("AudienceManager").AddComponent<AudienceManager>();
        manager.Initialize(nullptr, AudienceType::Default, -2);
        ASSERT_NE(manager.Group(), nullptr);
        EXPECT_EQ(manager.Group()->AudienceCount(), 6);
        EXPECT_THAT(manager.Group()->Data().ColorIndexes, testing::Each(testing::Lt(2))) << table;
        // Equal weights for two colours, tried on the empty table as well: new weights must not
        // produce an index beyond 1 there either.
        manager.SetPenlightData(std::vector<std::int32_t>{1, 1});
        EXPECT_THAT(manager.Group()->Data().ColorIndexes, testing::Each(testing::Lt(2))) << table;
        manager.Owner().Parent()->Destroy();
        StepFrames();
    }
}

TEST(AudienceManager, KeepsAFifthSwingingWhenItStopsChosenAnewEachTime) {
    auto& manager = BuiltCrowd();
    // A reference, so it follows each later change, while `first` is a copy of the flags as they
    // were before any swing.
    const auto& swings = manager.Group()->Data().IsSwings;
    const auto first = swings;
    manager.StartSwing(2);
    EXPECT_THAT(swings, testing::Each(1));
    EXPECT_TRUE(manager.IsSwinging());
    manager.StopSwing();
    EXPECT_FALSE(manager.IsSwinging());
    // The braces copy both vectors, so the second is the state after StopSwing. A fifth of 100
    // seats is 20, and the limits of 8 and 35 allow for the draw.
    for (const auto& idle : {first, swings}) {
        const int swinging = Count(idle, 2)[1];
        EXPECT_GT(swinging, 8);
        EXPECT_LT(swinging, 35);
    }
    EXPECT_NE(first, swings);
}

TEST(AudienceManager, RestartsTheCrowdsTimeOnlyWhenASwingStarts) {
    auto& manager = BuiltCrowd(AudienceType::AnimationTexture);
    // Read from the global properties, not from the manager, so it can still be checked after the
    // manager is destroyed.
    const auto crowdTime = [] { return GlobalProperties().GetFloat(AudienceDefine::GametimeId); };
    StepSeconds(1);
    // An idle crowd's time runs at 0.8 a second. The swing of 2 sets it to 0 and runs it at 2 a
    // second; stopping goes on from there, so one more second gives 2 + 0.8 = 2.8.
    EXPECT_NEAR(crowdTime(), 0.8, 0.02);
    // Sent as a global message instead of a method call, which also shows that the manager listens
    // for it.
    StartSwingMessage::Instance(2).PublishGlobal();
    EXPECT_TRUE(manager.IsSwinging());
    EXPECT_EQ(crowdTime(), 0);
    StepSeconds(1);
    EXPECT_NEAR(crowdTime(), 2, 0.04);
    StopSwingMessage::Instance().PublishGlobal();
    EXPECT_FALSE(manager.IsSwinging());
    StepSeconds(1);
    EXPECT_NEAR(crowdTime(), 2.8, 0.06);

    manager.Owner().Destroy();
    StepFrames();
    StartSwingMessage::Instance(3).PublishGlobal();
    StepFrames();
    EXPECT_NEAR(crowdTime(), 2.8, 0.06) << "a destroyed crowd hears no more cues";
}

TEST(AudienceManager, SharesTheSeatsOutByTheRoomsWeights) {
    constexpr std::int32_t BIG = std::numeric_limits<std::int32_t>::max();
    // Each seat draws a colour in proportion to the weights. {1, 0, 3} should give about 25, 0 and
    // 75 seats, hence 12 to 40 and 60 to 88. Negative weights count as nothing: {-4, 3} gives all
    // to the second colour, and {BIG, -BIG, BIG} splits the seats between first and third. With no
    // positive weight, nothing changes. In the last case three draws in four fall on index 5,
    // beyond the five colours, and go to the first.
    const struct {
        std::vector<std::int32_t> weights;
        /// The least and most seats of each of the five colours; none where nothing may change.
        std::vector<std::pair<int, int>> range;
    } cases[] = {
        {{0, 0, 0}, {}},
        {{}, {}},
        {{-4, 3}, {{0, 0}, {100, 100}, {0, 0}, {0, 0}, {0, 0}}},
        {{0, 5}, {{0, 0}, {100, 100}, {0, 0}, {0, 0}, {0, 0}}},
        {{1, 0, 3}, {{12, 40}, {0, 0}, {60, 88}, {0, 0}, {0, 0}}},
        // Summed in 32 bits, these wrap round, and every seat would take the first colour.
        {{BIG, BIG, BIG}, {{18, 50}, {18, 50}, {18, 50}, {0, 0}, {0, 0}}},
        {{BIG, -BIG, BIG}, {{30, 70}, {0, 0}, {30, 70}, {0, 0}, {0, 0}}},
        {{-1, -1}, {}},
        // A weight beyond the table is counted, but a draw that falls on it gives the first colour.
        {{0, 0, 0, 0, 1, 3}, {{60, 88}, {0, 0}, {0, 0}, {0, 0}, {12, 40}}},
    };
    auto& manager = BuiltCrowd();
    const auto colors = PenlightUtil::GetPenlightColorSetting();
    const auto& indexes = manager.Group()->Data().ColorIndexes;
    for (const auto& [weights, range] : cases) {
        // A copy, because `indexes` refers to the live data that the next call may rewrite.
        const auto before = indexes;
        manager.SetPenlightData(weights);
        if (range.empty()) {
            EXPECT_EQ(indexes, before) << testing::PrintToString(weights);
            continue;
        }
        const auto counts = Count(indexes, 5);
        for (int color = 0; color < 5; ++color) {
            EXPECT_GE(counts[color], range[color].first) << testing::PrintToString(weights) << " colour " << color;
            EXPECT_LE(counts[color], range[color].second) << testing::PrintToString(weights) << " colour " << color;
        }
        // The seats show their new colours at once.
        const auto seats = FindComponents<AudienceWithJobSystem>();
        // Stops the test on a mismatch, since the loop below uses the same index for both lists.
        ASSERT_EQ(seats.size(), indexes.size());
        // Samples seats 0, 17, 34, 51, 68 and 85, enough to see that the drawn index reaches the
        // renderer.
        for (std::size_t seat = 0; seat < seats.size(); seat += 17)
            EXPECT_EQ(seats[seat]->renderers.front()->GetPropertyBlock().GetColor(AudienceDefine::MainColorId),
                      colors->colorTable[indexes[seat]].penlightColor);
    }
}

TEST(SyncPenlight, RecoloursTheCrowdOnTheOperatorsWeights) {
    MemoryRoom server;
    RegisterLayers();
    UseContentKeys();
    auto& manager =
        *SpawnYaml("{AudienceManager: {}, SyncPenlight: {audienceManager: .}}").GetComponent<AudienceManager>();
    // The id that the calls below are addressed to.
    manager.Owner().AddComponent<ZrkIdentity>().SetCustomId(50);
    manager.Initialize(nullptr, AudienceType::Default, -2);
    // Taking the clock over moves it on to a whole second, which must not count against the connection.
    StepFrames();
    ASSERT_TRUE(server.Admit());

    const auto& indexes = manager.Group()->Data().ColorIndexes;
    const auto send = [&](RpcMarker marker, std::vector<std::int32_t> weights) {
        server.Send(
            wire::Call{.objectId = 50, .method = "recvPenlightParam", .marker = marker, .arguments = {weights}});
        StepFrames();
    };
    // Carries the same weights as the next call and differs only in its marker, so the marker
    // alone decides whether the crowd is recoloured.
    send(RpcMarker::Plain, {0, 0, 5});
    EXPECT_THAT(indexes, testing::Not(testing::Each(2))) << "only the operator's call counts";
    send(RpcMarker::Operatable, {0, 0, 5});
    EXPECT_THAT(indexes, testing::Each(2));
    ZrkNetwork::DisconnectServer();
}

// A downloader that answers nothing by itself: it notes how many fans were asked for and keeps the
// callback, so the test decides when each fan arrives, even after the crowd is gone.
struct Fans : IDownloader {
    void Download(int count, Found callback) override {
        asked = count;
        found = std::move(callback);
    }

    int asked = 0;
    Found found;
};

TEST(AudienceManager, NamesTheSeatsOfTheFansThatArrive) {
    Fans fans;
    auto& manager = BuiltCrowd(AudienceType::Default, &fans);
    EXPECT_EQ(fans.asked, 50);
    const auto icon = std::make_shared<Texture>();
    // A fan without a picture still gets the name plate.
    fans.found(0, "さくら", nullptr);
    fans.found(3, "ゆき", icon);
    // One past the last seat, and then one before the first: both must be ignored rather than used
    // as an index.
    fans.found(SEATS, "いない", icon);
    fans.found(-1, "いない", icon);
    const auto seats = FindComponents<AudienceWithJobSystem>();
    EXPECT_EQ(seats[0]->namePlate->text, "さくら");
    EXPECT_EQ(seats[3]->namePlate->text, "ゆき");
    EXPECT_EQ(seats[3]->renderers.front()->GetPropertyBlock().GetTexture(AudienceDefine::SubTexId), icon);

    manager.Owner().Destroy();
    StepFrames();
    // The callback outlives the manager. A fan who arrives this late must be dropped without
    // touching the destroyed seats; getting through the call is the whole check.
    fans.found(1, "おそい", icon);
}

TEST(GreetingAudienceData, IsEmptyForPlayerZeroWhateverElseItHolds) {
    // Only playerID decides: the second entry has a serial number, a name and a picture and is
    // still empty, while the third has nothing but an id and is not.
    const std::pair<GreetingAudienceData, bool> cases[] = {
        {{}, true},
        {{.serialNumber = 3, .playerID = 0, .userName = "ゆき", .image_url = "https://x"}, true},
        {{.playerID = 1}, false},
    };
    for (const auto& [entry, empty] : cases) EXPECT_EQ(entry.IsEmpty(), empty) << entry.playerID << entry.userName;
}

}  // namespace
}  // namespace selvik
