#pragma once

#include "api/models/interaction.h"
#include "api/models/operator_message.h"
#include "service/gateway/api_common.h"

namespace selvik {

namespace InteractionServiceApiClient {

Routine SendComment(ResponseHolder<api::SelvikCreateCommentResponse> response, int eventId, std::string text);
/// Until it succeeds, each resend of a gift (the same event, text and price) carries the same token, so that the
/// service charges it only once; any other gift gets a token of its own.
Routine SendGiftComment(ResponseHolder<api::SelvikCreateGiftCommentResponse> response, int eventId, std::string text,
                        int price);
Routine SendStamp(ResponseHolder<api::SelvikCreateStampResponse> response, int eventId, int stampId);
Routine SendHeart(ResponseHolder<api::SelvikCreateHeartResponse> response, int eventId, std::int64_t tapCount);

}  // namespace InteractionServiceApiClient

namespace SpecialServiceApiClient {

Routine GetSpecialMessage(ResponseHolder<api::SelvikGetSpecialMessageResponse> response);

}  // namespace SpecialServiceApiClient
}  // namespace selvik
