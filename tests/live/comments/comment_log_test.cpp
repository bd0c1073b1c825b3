/*
 * Checks how comments, gifts, stamps, rankings and heart totals become log rows, messages or
 * stored values. Rows enter the shared `CommentCache` list in two ways: directly through
 * `CommentRepository`, or through the handlers of `LiveCommentReceiver`, which also announce each
 * row they append. The fixture creates a new cache, puts a recording fake behind the heart use
 * case and collects the announced rows in `received`. All handlers are called directly here, so no
 * room connection is involved; one test checks the registered names and parameter kinds instead.
 */
#include <limits>

#include <gtest/gtest.h>

#include "live/comments/comment_repository.h"
#include "live/comments/live_comment_input_ui.h"
#include "live/comments/live_comment_receiver.h"
#include "live/gifts/live_gift_ranking.h"
#include "platform/room/remote_calls.h"
#include "service/wiring/implements_factory.h"
#include "support/with_layers.h"

namespace selvik {
namespace fakes {

/// Stands in for the heart store, which the receiver reaches only through its use case.
class SaveTotalHeartCountUseCase final : public ISaveTotalHeartCountUseCase {
public:
    Unit Execute(int total) override {
        saved.push_back(total);
        return {};
    }
    // Static because the factory builds the instance and the tests never hold it. The values
    // therefore outlive a test, and the fixture has to clear them.
    static inline std::vector<int> saved;
};

}  // namespace fakes
namespace {

using Type = LiveCommentLogNodeData::CommentType;

struct CommentLogTest : WithLayers {
    CommentLogTest() {
        CommentCache::Create<CommentCache>();
        ImplementsFactory::Add<fakes::SaveTotalHeartCountUseCase, ISaveTotalHeartCountUseCase>();
        // Resolving it once by its namespace makes it the answer for the receiver too.
        ImplementsFactory::Create<ISaveTotalHeartCountUseCase>("selvik.fakes");
        fakes::SaveTotalHeartCountUseCase::saved.clear();
        LiveCommentInputUI::OnReceiveComment::ReceiveGlobal([this](const auto& message) {
            received.push_back(message.param1);
        }).AddTo(guard);
    }
    // `received` is destroyed before `guard`, being declared after it, so the subscription must
    // end here and not in the members' own destruction.
    ~CommentLogTest() override { guard.Dispose(); }

    static void SignInAs(std::string selvikId) {
        UserCache::Instance().UpdateUser({.SelvikId = std::move(selvikId), .Nickname = "ほしの"});
    }
    static CommentLog& Log() { return CommentCache::Data()->list; }

    CompositeDisposable guard;
    std::vector<std::shared_ptr<LiveCommentLogNodeData>> received;
};

// Leaving out the price keeps it empty, which is distinct from an explicit 0 even though both give
// a normal row.
api::SelvikComment Comment(std::string body, std::optional<int> price = std::nullopt) {
    api::SelvikComment comment;
    comment.Body = std::move(body);
    comment.Nickname = "みなと";
    comment.SelvikId = "fan-2";
    comment.IconUrl = "https://icons.example/2.png";
    comment.Price = price;
    return comment;
}

TEST_F(CommentLogTest, TheThousandAndFirstRowEvictsTheOldestAndTellsOnce) {
    int overwritten = 0;
    CommentCacheData::OnOverWriteOldestData::ReceiveGlobal([&](const auto&) { ++overwritten; }).AddTo(guard);
    CommentRepository repository;
    for (int i = 0; i < 1000; ++i) repository.AddCommentData(Comment(std::to_string(i)));
    EXPECT_EQ(overwritten, 0);
    // Row 1001 is a stamp, so all kinds share one limit of 1000. It pushes out the comment "0",
    // which leaves "1" at the front.
    const auto last = repository.AddStampData(4, "fan-3", "そら");
    EXPECT_EQ(overwritten, 1);
    ASSERT_EQ(Log().size(), 1000u);
    EXPECT_EQ(Log().front()->Comment, "1");
    EXPECT_EQ(Log().back(), last);
    // Comparing addresses shows that the repository hands out the cache's own list, not a copy.
    EXPECT_EQ(&repository.GetCommentData(), &Log());
}

TEST_F(CommentLogTest, RowsTakeTheirTypeFromThePrice) {
    // Only a price above zero makes a gift in these cases; a missing price is stored as 0.
    const struct {
        std::optional<int> price;
        Type type;
        int giftPrice;
    } cases[] = {{std::nullopt, Type::Normal, 0}, {0, Type::Normal, 0}, {500, Type::Gift, 500}};
    for (const auto& c : cases) {
        const LiveCommentLogNodeData row(Comment("やった", c.price));
        EXPECT_EQ(row.CommentTypeProp, c.type) << c.giftPrice;
        EXPECT_EQ(row.GiftPrice, c.giftPrice);
        EXPECT_EQ(row.Comment, "やった");
        EXPECT_EQ(row.UserUuid, "fan-2");
        EXPECT_EQ(row.UserName, "みなと");
        EXPECT_EQ(row.IconUrl, "https://icons.example/2.png");
    }
    const LiveCommentLogNodeData stamp(3, "fan-2", "みなと");
    EXPECT_EQ(stamp.CommentTypeProp, Type::Stamp);
    EXPECT_EQ(stamp.StampCode, 3);
    // A stamp row has no text at all, as opposed to an empty one.
    EXPECT_FALSE(stamp.Comment);
}

TEST_F(CommentLogTest, TheRelayedOwnRowIsDroppedAndOthersAreAppended) {
    const auto receiver = LiveCommentReceiver::Create();
    ASSERT_TRUE(receiver);
    EXPECT_EQ(receiver->Identity()->CustomId(), LiveCommentReceiver::CUSTOM_ID);

    // Nobody signed in: every relayed row counts, whoever sent it.
    receiver->ReceiveComment("こんにちは", "ほしの", "sample-fan");
    // From here on rows from "sample-fan" are the user's own and the relay must not add them a
    // second time. The match is on the id: the nickname is the same before and after.
    SignInAs("sample-fan");
    receiver->ReceiveComment("もう一度", "ほしの", "sample-fan");
    receiver->ReceiveGiftComment("ギフト", 300, "ほしの", "https://icons.example/1.png", "sample-fan");
    receiver->ReceiveStamp(2, "ほしの", "sample-fan");
    receiver->ReceiveComment("最高！", "みなと", "fan-2");
    receiver->ReceiveGiftComment("おめでとう", 500, "みなと", "https://icons.example/2.png", "fan-2");
    receiver->ReceiveGiftComment("無料", 0, "みなと", "https://icons.example/2.png", "fan-2");
    receiver->ReceiveStamp(5, "みなと", "fan-2");

    // One row from before sign-in and four from "fan-2" remain of eight calls; the three own ones
    // are dropped.
    ASSERT_EQ(Log().size(), 5u);
    // Compares shared pointers, so the announced rows must be the very objects in the log, in the
    // same order.
    EXPECT_EQ(std::vector(Log().begin(), Log().end()), received);
    EXPECT_EQ(Log()[0]->Comment, "こんにちは");
    EXPECT_EQ(Log()[1]->Comment, "最高！");
    EXPECT_EQ(Log()[1]->CommentTypeProp, Type::Normal);
    EXPECT_EQ(Log()[2]->CommentTypeProp, Type::Gift);
    EXPECT_EQ(Log()[2]->GiftPrice, 500);
    EXPECT_EQ(Log()[2]->IconUrl, "https://icons.example/2.png");
    // A gift relayed with price 0 is logged as a normal comment.
    EXPECT_EQ(Log()[3]->CommentTypeProp, Type::Normal);
    EXPECT_EQ(Log()[4]->CommentTypeProp, Type::Stamp);
    EXPECT_EQ(Log()[4]->StampCode, 5);
    EXPECT_EQ(Log()[4]->UserName, "みなと");
}

TEST_F(CommentLogTest, TheRoomReachesTheHandlersByTheirNamesAndKinds) {
    using K = RoomValue::Kind;
    // Each list gives the kinds in parameter order. Renaming a handler, reordering parameters of
    // different kinds, or adding a handler to the receiver makes the final comparison fail.
    const std::map<std::string_view, std::vector<K>> expected{
        {"ReceiveComment", {K::Text, K::Text, K::Text}},
        {"ReceiveGiftComment", {K::Text, K::Int, K::Text, K::Text, K::Text}},
        {"ReceiveStamp", {K::Int, K::Text, K::Text}},
        {"ReceiveGiftCommentRanking", {K::Texts, K::Texts}},
        {"ReceiveHeart", {K::Int}},
    };
    std::map<std::string_view, std::vector<K>> entered;
    for (const auto& handler : RemoteCalls::All()) {
        if (handler.component != typeid(LiveCommentReceiver)) continue;
        EXPECT_EQ(handler.marker, RpcMarker::Plain) << handler.name;
        entered[handler.name] = handler.parameters;
    }
    EXPECT_EQ(entered, expected);
}

TEST_F(CommentLogTest, TheRankingPairsIconsWithIdsOnceEach) {
    std::vector<std::vector<GiftRankingUserInfo>> rankings;
    LiveGiftRanking::OnReceiveGiftRanking::ReceiveGlobal([&](const auto& message) {
        rankings.push_back(message.param1);
    }).AddTo(guard);
    const auto receiver = LiveCommentReceiver::Create();
    // The signed-in user is "a", who still appears in the rankings: the own-row filter of the
    // comment handlers does not apply here.
    SignInAs("a");
    receiver->ReceiveGiftCommentRanking({"i1", "i2"}, {"a", "b"});
    receiver->ReceiveGiftCommentRanking({"i1", "i2", "i3"}, {"a", "b"});
    receiver->ReceiveGiftCommentRanking({"i1"}, {"a", "b"});
    receiver->ReceiveGiftCommentRanking({"i1", "i2", "i3"}, {"a", "b", "a"});
    receiver->ReceiveGiftCommentRanking({}, {});
    using Info = GiftRankingUserInfo;
    // Icons and ids are paired by index up to the shorter list: three icons with two ids give two
    // entries, one icon with two ids gives one. In the fourth call the second "a" is skipped
    // together with "i3", so the first pairing wins. Empty lists still announce an empty ranking.
    const std::vector<std::vector<Info>> expected{{Info{"i1", "a"}, Info{"i2", "b"}},
                                                  {Info{"i1", "a"}, Info{"i2", "b"}},
                                                  {Info{"i1", "a"}},
                                                  {Info{"i1", "a"}, Info{"i2", "b"}},
                                                  {}};
    EXPECT_EQ(rankings, expected);
}

TEST_F(CommentLogTest, AHeartTotalPastTheLargestIntIsStoredAsTheLargest) {
    const auto receiver = LiveCommentReceiver::Create();
    constexpr int MAX = std::numeric_limits<int>::max();
    // A total that has passed the largest int arrives negative, so -5 is saved as the maximum.
    // Zero is kept as it is, and 120 after the maximum shows that each total is saved on its own,
    // not as a running peak.
    for (const int total : {-5, MAX, 120, 0}) receiver->ReceiveHeart(total);
    EXPECT_EQ(fakes::SaveTotalHeartCountUseCase::saved, (std::vector<int>{MAX, MAX, 120, 0}));
}

}  // namespace
}  // namespace selvik
