// PLACEHOLDER: the owner of this file replaces it.
#include "live/comments/send_error_controllers.h"
namespace selvik {
void CommentSendErrorController::StartErrorHandle(const std::exception_ptr&) {}
void FixedPhraseSendErrorController::StartErrorHandle(const std::exception_ptr&) {}
void StampSendErrorController::StartErrorHandle(const std::exception_ptr&) {}
void GiftCommentSendErrorController::StartErrorHandle(const std::exception_ptr&, std::function<void()>) {}
}  // namespace selvik
