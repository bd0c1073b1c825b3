#include "live/gifts/send_gift_comment_use_case.h"

#include <gtest/gtest.h>

#include "support/service_test.h"

namespace selvik {
namespace {

/// Fails every gift with the given error.
struct RefusingRepository final : ICommentRepository {
    Observable<api::SelvikComment> SendComment(int, std::string) override {
        return Observable<api::SelvikComment>::Empty();
    }
    Observable<GiftCommentReply> SendGiftComment(int, std::string, int) override {
        return Observable<GiftCommentReply>::Fail(refusal);
    }
    Observable<StampReply> SendStamp(int, int) override { return Observable<StampReply>::Empty(); }
    Observable<> ReloadPointBalance() override { return Observable<>::Empty(); }
    std::shared_ptr<LiveCommentLogNodeData> AddCommentData(const api::SelvikComment&) override { return {}; }
    CommentLog& GetCommentData() override { return log; }
    std::shared_ptr<LiveCommentLogNodeData> AddStampData(int, std::string, std::string) override { return {}; }

    // Has to be set before the sending starts, as SendGiftComment builds its failure from it.
    std::exception_ptr refusal;
    CommentLog log;
};

// Returns the error that reaches the caller of the use case, or null if the sending went through.
// Await throws the failure, and it is caught as an exception_ptr so that its type can be examined
// afterwards.
std::exception_ptr FailureOfSending(std::exception_ptr error) {
    const auto repository = std::make_shared<RefusingRepository>();
    repository->refusal = std::move(error);
    const auto sending = SendGiftCommentUseCase(repository).Execute({1, "text", 300});
    try {
        Await(sending);
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

TEST(SendGiftCommentUseCase, TurnsAServiceRefusalIntoACommentRefusalAndPassesTheRestOn) {
    const auto refused = FailureOfSending(
        std::make_exception_ptr(SelvikException(3, 400, "detail", "使えない文字があります", {"本文"})));
    const auto* comment = ErrorAs<SendCommentException>(refused);
    ASSERT_TRUE(comment);
    // Status, code and messages survive the change of type. The formatted text puts the code
    // first, then the message, then the field names, each on its own line; "detail" does not
    // appear in it.
    EXPECT_TRUE(comment->IsValidationCheckError());
    EXPECT_EQ(comment->HttpStatusCode, 400);
    EXPECT_EQ(comment->GetFormattedErrorMessage(), "エラーコード: 3\n使えない文字があります\n本文");

    // A gift has no stand-in for the service's limit: it is paid, and the user must learn that it did not go.
    const auto limited = FailureOfSending(std::make_exception_ptr(SelvikException(8, 429, "", "")));
    ASSERT_TRUE(ErrorAs<SendCommentException>(limited));
    // Still a comment refusal, but not one that blames the text.
    EXPECT_FALSE(ErrorAs<SendCommentException>(limited)->IsValidationCheckError());

    // Not an error of the service, so it must keep its own type and not be dressed up as a
    // refusal.
    const auto other = FailureOfSending(std::make_exception_ptr(std::runtime_error("broken")));
    EXPECT_FALSE(ErrorAs<SelvikException>(other));
    EXPECT_TRUE(ErrorAs<std::runtime_error>(other));
}

}  // namespace
}  // namespace selvik
