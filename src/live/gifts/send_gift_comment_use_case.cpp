/*
 * Sends a paid comment through the repository and turns a SelvikException into a
 * SendCommentException, while replies pass through unchanged.
 */
#include "live/gifts/send_gift_comment_use_case.h"

namespace selvik {

Observable<GiftCommentReply> SendGiftCommentUseCase::Execute(std::tuple<int, std::string, int> input) {
    auto [eventId, text, price] = std::move(input);
    return repository->SendGiftComment(eventId, std::move(text), price)
        .Catch<SelvikException>([](const SelvikException& error) {
            auto mapped = SendCommentException(error.RPCErrorCode, error.HttpStatusCode, error.ErrorDetail,
                                               error.ErrorMessage, error.ErrorReasonMessages);
            // The constructor call above does not take these two values, so they are copied
            // separately to reach the subscriber.
            mapped.SelvikApiStatus = error.SelvikApiStatus;
            mapped.IsFromTokenRefresh = error.IsFromTokenRefresh;
            return Observable<GiftCommentReply>::Fail(mapped);
        });
}

}  // namespace selvik
