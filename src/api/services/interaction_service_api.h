#pragma once

#include "api/client/service.h"
#include "api/models/interaction.h"

namespace selvik::api {

/// What a fan sends during a live. The others see it through the realtime room.
class IInteractionServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "InteractionServiceApi";

    SELVIK_OPERATION(CreateComment, "/v1/interaction/create_comment", SelvikCreateCommentRequest,
                     SelvikCreateCommentResponse);
    SELVIK_OPERATION(CreateGiftComment, "/v1/interaction/create_gift_comment", SelvikCreateGiftCommentRequest,
                     SelvikCreateGiftCommentResponse);
    SELVIK_OPERATION(CreateHeart, "/v1/interaction/create_heart", SelvikCreateHeartRequest, SelvikCreateHeartResponse);
    SELVIK_OPERATION(CreateStamp, "/v1/interaction/create_stamp", SelvikCreateStampRequest, SelvikCreateStampResponse);
};

using InteractionServiceApi = Service<IInteractionServiceApi>;

}  // namespace selvik::api
