#include "service/clients/interaction_service_api_client.h"

#include "api/services/interaction_service_api.h"
#include "api/services/operator_message_service_api.h"
#include "service/gateway/wrapper_step.h"
#include "service/session/user.h"

namespace selvik {

using APICommon::AwaitReply;

namespace InteractionServiceApiClient {

Routine SendComment(ResponseHolder<api::SelvikCreateCommentResponse> response, int eventId, std::string text) {
    const api::SelvikCreateCommentRequest request{.EventId = eventId, .Body = text};
    return AwaitReply(response, api::InteractionServiceApi().CreateCommentAsyncWithHttpInfo(request));
}

Routine SendGiftComment(ResponseHolder<api::SelvikCreateGiftCommentResponse> response, int eventId, std::string text,
                        int price) {
    const auto cache = UserCache::Shared();
    auto& token = cache->GiftCommentRequestGUID;
    // A gift that failed may have been charged all the same: its resend gets it back uncharged. Another gift must
    // not, or it would be shown as sent while the service hands back the earlier one.
    auto content = std::tuple(eventId, text, price);
    if (token.IsEmpty() || cache->GiftCommentRequestContent != content) {
        token = Guid::Random();
        cache->GiftCommentRequestContent = std::move(content);
    }
    const api::SelvikCreateGiftCommentRequest request{
        .EventId = eventId, .Body = text, .Price = price, .Token = token.ToString()};
    co_await AwaitReply(response, api::InteractionServiceApi().CreateGiftCommentAsyncWithHttpInfo(request));
    // A reply without the comment and the balance is a failure to the fan, whatever the service did.
    if (response->Success() && response->Content->Comment && response->Content->Balance) token = {};
}

Routine SendStamp(ResponseHolder<api::SelvikCreateStampResponse> response, int eventId, int stampId) {
    const api::SelvikCreateStampRequest request{.EventId = eventId, .StampCode = stampId};
    return AwaitReply(response, api::InteractionServiceApi().CreateStampAsyncWithHttpInfo(request));
}

Routine SendHeart(ResponseHolder<api::SelvikCreateHeartResponse> response, int eventId, std::int64_t tapCount) {
    const api::SelvikCreateHeartRequest request{.EventId = eventId, .Quantity = tapCount};
    return AwaitReply(response, api::InteractionServiceApi().CreateHeartAsyncWithHttpInfo(request),
                      APICommon::ReplyBody::Optional);
}

}  // namespace InteractionServiceApiClient

Routine SpecialServiceApiClient::GetSpecialMessage(ResponseHolder<api::SelvikGetSpecialMessageResponse> response) {
    return AwaitReply(response, api::SpecialServiceApi().GetSpecialMessageAsyncWithHttpInfo({}));
}

}  // namespace selvik
