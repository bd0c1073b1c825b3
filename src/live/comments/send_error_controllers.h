#pragma once

#include <exception>
#include <functional>

// What the user sees when a comment, fixed phrase, stamp or gift comment could not be sent: a toast, the service's
// message, a request to check the connection, or nothing. None of them changes the sending view.

namespace selvik {

namespace CommentSendErrorController {
void StartErrorHandle(const std::exception_ptr& error);
}
namespace FixedPhraseSendErrorController {
void StartErrorHandle(const std::exception_ptr& error);
}
namespace StampSendErrorController {
void StartErrorHandle(const std::exception_ptr& error);
}
namespace GiftCommentSendErrorController {
/// `retry` sends the same text again.
void StartErrorHandle(const std::exception_ptr& error, std::function<void()> retry);
}  // namespace GiftCommentSendErrorController

}  // namespace selvik
