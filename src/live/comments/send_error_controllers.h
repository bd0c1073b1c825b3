#pragma once

#include <exception>
#include <functional>
#include <string>

// What the user sees when a comment, fixed phrase, stamp or gift comment could not be sent: a toast, the service's
// message, a request to check the connection, or nothing. None of them changes the sending view.

namespace selvik {

/// The answer of one send-error presenter to one error.
struct SendErrorOutcome {
    enum class Kind {
        Nothing,
        /// The service's formatted message in the middle of the screen.
        Toast,
        /// The service's formatted message in a popup with "OK".
        ServerPopup,
        /// The presenter's own request to check the connection.
        NetworkPopup,
        /// "エラーが発生しました".
        OtherPopup,
    };

    bool operator==(const SendErrorOutcome&) const = default;

    Kind kind = Kind::Nothing;
    std::string body;
    std::string button;
};

namespace CommentSendErrorController {
void StartErrorHandle(const std::exception_ptr& error);
SendErrorOutcome Decide(const std::exception_ptr& error);
}  // namespace CommentSendErrorController
namespace FixedPhraseSendErrorController {
void StartErrorHandle(const std::exception_ptr& error);
SendErrorOutcome Decide(const std::exception_ptr& error);
}  // namespace FixedPhraseSendErrorController
namespace StampSendErrorController {
void StartErrorHandle(const std::exception_ptr& error);
SendErrorOutcome Decide(const std::exception_ptr& error);
}  // namespace StampSendErrorController
namespace GiftCommentSendErrorController {
/// `retry` sends the same text again.
void StartErrorHandle(const std::exception_ptr& error, std::function<void()> retry);
/// The connection popup's button is the one that resends.
SendErrorOutcome Decide(const std::exception_ptr& error);
}  // namespace GiftCommentSendErrorController

}  // namespace selvik
