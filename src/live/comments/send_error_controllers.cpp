/*
 * Turns a failed send into what the user sees: nothing, a toast or a popup. For each kind of send,
 * Decide picks the outcome from the exception without touching the interface, and StartErrorHandle
 * passes that outcome to Show. The order of the checks in Decide matters, since one error can meet
 * several of them. Only gift comments offer a resend from the popup.
 */
#include "live/comments/send_error_controllers.h"

#include "core/popups/popup_director.h"
#include "live/comment_log/live_toaster.h"
#include "live/comments/comment_use_cases.h"
#include "platform/streams/errors.h"

namespace selvik {
namespace {

using Kind = SendErrorOutcome::Kind;

constexpr const char* OK = "OK";
constexpr const char* TEXT_OTHER_ERROR = "エラーが発生しました";

SendErrorOutcome Toast(const SelvikException& error) { return {Kind::Toast, error.GetFormattedErrorMessage(), ""}; }
SendErrorOutcome ServerPopup(const SelvikException& error) {
    return {Kind::ServerPopup, error.GetFormattedErrorMessage(), OK};
}
SendErrorOutcome NetworkPopup(std::string body, std::string button = OK) {
    return {Kind::NetworkPopup, std::move(body), std::move(button)};
}
SendErrorOutcome OtherPopup() { return {Kind::OtherPopup, TEXT_OTHER_ERROR, OK}; }

// Matches SendCommentException alone; another SelvikException gives false and goes on to the later
// checks.
bool IsValidationRefusal(const std::exception_ptr& error) {
    const auto* refusal = ErrorAs<SendCommentException>(error);
    return refusal && refusal->IsValidationCheckError();
}

/// The phrases and the stamps answer alike, each with its own request to check the connection.
SendErrorOutcome DecideForListSend(const std::exception_ptr& error, const char* networkBody) {
    const auto* refusal = ErrorAs<SelvikException>(error);
    // An error from outside the service's own exceptions carries no text meant for the user, so a
    // general message stands in.
    if (!refusal) return OtherPopup();
    // Checked before the rate limit, so a rate-limited phrase or stamp that carries a message
    // still opens a popup. A typed comment checks these two the other way round and stays silent.
    if (refusal->HasMessageForUser()) return ServerPopup(*refusal);
    // The use case has already shown the rate-limited send as sent.
    if (refusal->IsApiLimitError()) return {};
    return NetworkPopup(networkBody);
}

void Show(const SendErrorOutcome& outcome, std::function<void()> action = {}) {
    switch (outcome.kind) {
        case Kind::Nothing:
            return;
        case Kind::Toast:
            LiveToaster::RegisterToasterMessage::Instance(outcome.body, LiveToaster::DisplayPosition::MiddleCenter)
                .PublishGlobal();
            return;
        // These three look the same on screen; the kind is kept apart so that a caller can tell a
        // network failure, which may be retried, from the rest.
        case Kind::ServerPopup:
        case Kind::NetworkPopup:
        case Kind::OtherPopup:
            (void)PopupDirector::Instance().CreatePopup({
                .Title = "",
                .Body = outcome.body,
                .ButtonLayout = CommonPopupPresenter::ButtonLayout::Horizontal,
                .ButtonLabel1 = outcome.button,
                .Action1 = std::move(action),
            });
            return;
    }
}

}  // namespace

SendErrorOutcome CommentSendErrorController::Decide(const std::exception_ptr& error) {
    const auto* refusal = ErrorAs<SelvikException>(error);
    if (!refusal) return OtherPopup();
    // Comes first, so refused text gets a brief toast even when the error also has a message for
    // the user.
    if (IsValidationRefusal(error)) return Toast(*refusal);
    // The use case has already shown the rate-limited comment as sent.
    if (refusal->IsApiLimitError()) return {};
    // What is left without a message is treated as a connection problem.
    if (refusal->HasMessageForUser()) return ServerPopup(*refusal);
    return NetworkPopup("コメントの送信に失敗しました\n通信環境をお確かめのうえ再度「送信」ボタンを押してください");
}

void CommentSendErrorController::StartErrorHandle(const std::exception_ptr& error) { Show(Decide(error)); }

SendErrorOutcome FixedPhraseSendErrorController::Decide(const std::exception_ptr& error) {
    return DecideForListSend(error,
                             "コメントの送信に失敗しました\n通信環境をお確かめのうえ再度コメントを送信してください");
}

void FixedPhraseSendErrorController::StartErrorHandle(const std::exception_ptr& error) { Show(Decide(error)); }

SendErrorOutcome StampSendErrorController::Decide(const std::exception_ptr& error) {
    return DecideForListSend(error,
                             "スタンプの送信に失敗しました\n通信環境をお確かめのうえ再度スタンプを送信してください");
}

void StampSendErrorController::StartErrorHandle(const std::exception_ptr& error) { Show(Decide(error)); }

SendErrorOutcome GiftCommentSendErrorController::Decide(const std::exception_ptr& error) {
    const auto* refusal = ErrorAs<SelvikException>(error);
    if (!refusal) return OtherPopup();
    // As with typed comments, refused text gets a toast and no resend, since the same text would
    // be refused again.
    if (IsValidationRefusal(error)) return Toast(*refusal);
    // A gift comment has no stand-in row, so even the rate limit offers the resend.
    if (!refusal->HasMessageForUser()) {
        return NetworkPopup(
            "ギフトコメントの送信に失敗しました\n通信環境をご確認のうえ「再送信」ボタンを押してください", "再送信");
    }
    return ServerPopup(*refusal);
}

void GiftCommentSendErrorController::StartErrorHandle(const std::exception_ptr& error, std::function<void()> retry) {
    const auto outcome = Decide(error);
    // Only the network popup has the "再送信" button, so only it receives retry. With a server
    // message or a general error the button is "OK", and the empty function keeps that tap from
    // sending the gift comment again.
    Show(outcome, outcome.kind == Kind::NetworkPopup ? std::move(retry) : std::function<void()>());
}

}  // namespace selvik
