/*
 * Runs four send-error deciders (comment, fixed phrase, stamp and gift) through one table of
 * exceptions, then puts some of their outcomes on screen. The first test calls the static Decide
 * functions, which turn an exception_ptr into a kind, a body and a button label that can be
 * compared directly. The second calls StartErrorHandle, where a toast message is sent or a popup
 * opens that the test has to tap away. The constants ahead of the tests supply the inputs for both
 * and most of the expected texts.
 */
#include "live/comments/send_error_controllers.h"

#include <gtest/gtest.h>

#include "live/comment_log/live_toaster.h"
#include "live/comments/comment_use_cases.h"
#include "support/popups_test.h"

namespace selvik {
namespace {

using Kind = SendErrorOutcome::Kind;

// The first and last arguments come back in the expected text: 3 and its message become "エラーコード:
// 3", a line break, then the message.
const auto VALIDATION = std::make_exception_ptr(SendCommentException(3, 400, "", "禁止されている言葉が含まれています"));
const auto COMMENT_WITH_MESSAGE = std::make_exception_ptr(SendCommentException(5, 403, "", "チケットがありません"));
const auto COMMENT_WITHOUT_MESSAGE = std::make_exception_ptr(SendCommentException(13, 500, "", ""));
const auto COMMENT_LIMITED = std::make_exception_ptr(SendCommentException(8, 429, "", ""));
// Unlike COMMENT_LIMITED this is a SelvikException with a message. The pair shows which decider
// looks at the limit first and which at the message.
const auto LIMITED_WITH_MESSAGE = std::make_exception_ptr(SelvikException(8, 429, "", "混み合っています"));
const auto WITH_MESSAGE = std::make_exception_ptr(SelvikException(5, 403, "", "チケットがありません"));
const auto WITHOUT_MESSAGE = std::make_exception_ptr(SelvikException(13, 500, "", ""));
const auto LIMITED = std::make_exception_ptr(SelvikException(8, 429, "", ""));
const auto NOT_FROM_THE_SERVICE = std::make_exception_ptr(std::runtime_error("socket"));
// A null exception_ptr. Rethrowing one is undefined behaviour, so the deciders have to answer
// OTHER without doing that.
const std::exception_ptr MISSING;

const std::string VALIDATION_TEXT = "エラーコード: 3\n禁止されている言葉が含まれています";
const std::string MESSAGE_TEXT = "エラーコード: 5\nチケットがありません";
const std::string LIMITED_TEXT = "エラーコード: 8\n混み合っています";
const std::string COMMENT_NETWORK =
    "コメントの送信に失敗しました\n通信環境をお確かめのうえ再度「送信」ボタンを押してください";
const std::string PHRASE_NETWORK =
    "コメントの送信に失敗しました\n通信環境をお確かめのうえ再度コメントを送信してください";
const std::string STAMP_NETWORK =
    "スタンプの送信に失敗しました\n通信環境をお確かめのうえ再度スタンプを送信してください";
const std::string GIFT_NETWORK =
    "ギフトコメントの送信に失敗しました\n通信環境をご確認のうえ「再送信」ボタンを押してください";
const SendErrorOutcome OTHER{Kind::OtherPopup, "エラーが発生しました", "OK"};
const SendErrorOutcome NOTHING{};

// The order of checks differs by sender. With code 8 and a message, the comment decider stays
// silent because the limit comes first, while the phrase decider shows the message. The gift
// decider treats a limit without a message like any failure without one and offers "再送信". A
// validation refusal is a toast for comments and gifts but a popup for phrases.
TEST(SendErrorControllers, EachPresenterFollowsItsOrder) {
    using Decide = SendErrorOutcome (*)(const std::exception_ptr&);
    const Decide comment = CommentSendErrorController::Decide, phrase = FixedPhraseSendErrorController::Decide,
                 stamp = StampSendErrorController::Decide, gift = GiftCommentSendErrorController::Decide;
    const struct {
        const char* name;
        Decide decide;
        std::exception_ptr error;
        SendErrorOutcome outcome;
    } cases[] = {
        {"comment validation", comment, VALIDATION, {Kind::Toast, VALIDATION_TEXT, ""}},
        {"comment limit", comment, COMMENT_LIMITED, NOTHING},
        {"comment limit with message", comment, LIMITED_WITH_MESSAGE, NOTHING},
        {"comment message", comment, COMMENT_WITH_MESSAGE, {Kind::ServerPopup, MESSAGE_TEXT, "OK"}},
        {"comment no message", comment, COMMENT_WITHOUT_MESSAGE, {Kind::NetworkPopup, COMMENT_NETWORK, "OK"}},
        {"comment other", comment, NOT_FROM_THE_SERVICE, OTHER},
        {"comment missing", comment, MISSING, OTHER},

        {"phrase validation", phrase, VALIDATION, {Kind::ServerPopup, VALIDATION_TEXT, "OK"}},
        {"phrase limit with message", phrase, LIMITED_WITH_MESSAGE, {Kind::ServerPopup, LIMITED_TEXT, "OK"}},
        {"phrase limit", phrase, COMMENT_LIMITED, NOTHING},
        {"phrase no message", phrase, COMMENT_WITHOUT_MESSAGE, {Kind::NetworkPopup, PHRASE_NETWORK, "OK"}},
        {"phrase other", phrase, NOT_FROM_THE_SERVICE, OTHER},

        {"stamp message", stamp, WITH_MESSAGE, {Kind::ServerPopup, MESSAGE_TEXT, "OK"}},
        {"stamp limit", stamp, LIMITED, NOTHING},
        {"stamp no message", stamp, WITHOUT_MESSAGE, {Kind::NetworkPopup, STAMP_NETWORK, "OK"}},
        {"stamp missing", stamp, MISSING, OTHER},

        {"gift validation", gift, VALIDATION, {Kind::Toast, VALIDATION_TEXT, ""}},
        {"gift no message", gift, COMMENT_WITHOUT_MESSAGE, {Kind::NetworkPopup, GIFT_NETWORK, "再送信"}},
        {"gift limit", gift, COMMENT_LIMITED, {Kind::NetworkPopup, GIFT_NETWORK, "再送信"}},
        {"gift message", gift, COMMENT_WITH_MESSAGE, {Kind::ServerPopup, MESSAGE_TEXT, "OK"}},
        {"gift other", gift, NOT_FROM_THE_SERVICE, OTHER},
    };
    // The checks are EXPECT, not ASSERT, so one wrong row doesn't hide the rows after it; the name
    // tells which row failed.
    for (const auto& c : cases) {
        const auto outcome = c.decide(c.error);
        EXPECT_EQ(outcome.kind, c.outcome.kind) << c.name;
        EXPECT_EQ(outcome.body, c.outcome.body) << c.name;
        EXPECT_EQ(outcome.button, c.outcome.button) << c.name;
    }
}

using SendErrorDialogsThread = PopupsTest;

TEST_F(SendErrorDialogsThread, AValidationRefusalIsAToastAndTheGiftPopupResends) {
    std::vector<std::pair<std::string, LiveToaster::DisplayPosition>> toasts;
    // The listener has to be registered before the error is handled. No frame is stepped before
    // the size check, so the toast must be sent within StartErrorHandle itself.
    const auto listening = LiveToaster::RegisterToasterMessage::ReceiveGlobal(
        [&](const auto& message) { toasts.emplace_back(message.param1, message.param2); });
    CommentSendErrorController::StartErrorHandle(VALIDATION);
    listening.Dispose();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0].first, VALIDATION_TEXT);
    EXPECT_EQ(toasts[0].second, LiveToaster::DisplayPosition::MiddleCenter);

    int resent = 0;
    // An exception without a message leads to the network popup, whose button runs the callback
    // given here.
    GiftCommentSendErrorController::StartErrorHandle(COMMENT_WITHOUT_MESSAGE, [&] { ++resent; });
    user.WaitFor("再送信");
    user.Tap("再送信");
    // The count is read only once the popup has gone, so a second call made while it closes would
    // show as 2.
    user.WaitUntilGone("再送信");
    EXPECT_EQ(resent, 1);

    StampSendErrorController::StartErrorHandle(NOT_FROM_THE_SERVICE);
    Dismiss("エラーが発生しました");
}

}  // namespace
}  // namespace selvik
