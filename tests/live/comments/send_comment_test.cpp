/*
 * Runs the comment, stamp and gift calls against the test server and checks both the replies and
 * the failures that reach the caller. The use cases come from the factory, as registered by
 * `RegisterLayers`, while gifts go through `CommentRepository`. Refusals split in two: a 429 is
 * answered with a result made locally, other statuses surface as errors.
 */
#include <gtest/gtest.h>

#include "app/registry.h"
#include "live/comments/comment_repository.h"
#include "service/coins/point_balance.h"
#include "service/wiring/implements_factory.h"
#include "support/service_test.h"
#include "support/usage_events.h"

namespace selvik {
namespace {

struct CommentsThread : ServiceTest {
    CommentsThread() {
        // Must precede the `Create` calls below, which look up what it registers.
        RegisterLayers();
        SignIn();
        sendComment = ImplementsFactory::Create<ISendCommentUseCase>();
        sendStamp = ImplementsFactory::Create<ISendStampUseCase>();
    }

    std::shared_ptr<ISendCommentUseCase> sendComment;
    std::shared_ptr<ISendStampUseCase> sendStamp;
};

constexpr const char* CREATE_COMMENT = "/v1/interaction/create_comment";
constexpr const char* CREATE_STAMP = "/v1/interaction/create_stamp";

TEST_F(CommentsThread, ACommentComesBackAsTheServiceStoredIt) {
    const auto comment = Await(sendComment->Execute({sample::OPEN_LIVE, "最高！"}));
    EXPECT_EQ(comment.Body, "最高！");
    EXPECT_EQ(comment.Nickname, sample::NICKNAME);
    EXPECT_EQ(comment.SelvikId, sample::SELVIK_ID);
    // An id is present only when the service stored the comment; the locally made one in the rate
    // limit test has none.
    EXPECT_TRUE(comment.Id);
    ASSERT_EQ(server.Requests(CREATE_COMMENT).size(), 1u);
}

// The service may have taken a gift whose reply the app cannot read: sent again, it is not charged again.
TEST_F(CommentsThread, AGiftWhoseReplyCannotBeReadIsChargedOnceWhenSentAgain) {
    constexpr const char* CREATE_GIFT = "/v1/interaction/create_gift_comment";
    const auto gift = CommentRepository().SendGiftComment(sample::OPEN_LIVE, "おめでとう", 100);
    server.Malform(CREATE_GIFT, "", R"({"garbage": true})");
    // The same `gift` is awaited twice. The first run takes 100 coins and fails on the garbled
    // reply; the second returns the comment and leaves the balance at `COINS - 100`.
    FailureOf(gift);
    EXPECT_EQ(server.Coins(), sample::COINS - 100);
    EXPECT_EQ(Await(gift).first.Body, "おめでとう");
    EXPECT_EQ(server.Coins(), sample::COINS - 100);
}

TEST_F(CommentsThread, TheRateLimitGivesTheOwnCommentAndStampMadeHere) {
    // `ALWAYS` keeps the refusal in force for repeated requests, so a retry could not hide the
    // fallback.
    server.Fail({CREATE_COMMENT, DevServer::ALWAYS}, 429);
    server.Fail({CREATE_STAMP, DevServer::ALWAYS}, 429);

    const auto comment = Await(sendComment->Execute({sample::OPEN_LIVE, "かわいい！"}));
    EXPECT_FALSE(comment.Id);
    EXPECT_EQ(comment.Body, "かわいい！");
    EXPECT_EQ(comment.Nickname, sample::NICKNAME);
    EXPECT_EQ(comment.SelvikId, sample::SELVIK_ID);
    EXPECT_EQ(comment.IconUrl, "");
    // The local comment has an explicit price of 0, not an empty one, and so counts as a normal
    // row.
    EXPECT_EQ(comment.Price, 0);

    const auto stamp = Await(sendStamp->Execute({sample::OPEN_LIVE, 6}));
    EXPECT_EQ(stamp, StampReply(6, sample::SELVIK_ID, sample::NICKNAME));
}

TEST_F(CommentsThread, OtherRefusalsOfACommentBecomeSendCommentErrorsButStampsStayAsTheyAre) {
    server.Fail(CREATE_COMMENT, 400);
    const auto error = FailureOf<SendCommentException>(sendComment->Execute({sample::OPEN_LIVE, "ね"}));
    // The comment's own error type keeps the HTTP status of the refusal.
    EXPECT_EQ(error.HttpStatusCode, 400);

    server.Fail(CREATE_STAMP, 400);
    const auto stampError = FailureOf(sendStamp->Execute({sample::OPEN_LIVE, 1}));
    EXPECT_EQ(stampError.HttpStatusCode, 400);
    EXPECT_EQ(dynamic_cast<const SendCommentException*>(&stampError), nullptr);
}

TEST_F(CommentsThread, AStampIsLoggedAndAReplyWithoutACodeGivesMinusOne) {
    EXPECT_EQ(Await(sendStamp->Execute({sample::OPEN_LIVE, 3})), StampReply(3, sample::SELVIK_ID, sample::NICKNAME));
    EXPECT_EQ(UsageEvents().back(), R"(log_stamp {"event_id":1,"stamp_id":3})");

    // Drops the code from an otherwise normal reply; the call still succeeds and gives -1 in its
    // place.
    server.Malform(CREATE_STAMP, "/stamp_code", std::nullopt);
    EXPECT_EQ(std::get<0>(Await(sendStamp->Execute({sample::OPEN_LIVE, 3}))), -1);
}

TEST_F(CommentsThread, AGiftCommentCarriesTheNewBalanceAndTheReloadSavesIt) {
    CommentRepository repository;
    const auto [comment, balance] = Await(repository.SendGiftComment(sample::OPEN_LIVE, "おめでとう", 500));
    EXPECT_EQ(comment.Price, 500);
    EXPECT_EQ(balance.Paid, sample::COINS - 500);

    // The balance changes on the server only, so 1234 can reach `UsableCoins` through nothing but
    // the reload.
    server.SetCoins(1234);
    Await(repository.ReloadPointBalance());
    EXPECT_EQ(UsableCoins(), 1234);
}

}  // namespace
}  // namespace selvik
