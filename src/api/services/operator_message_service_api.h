#pragma once

#include "api/client/service.h"
#include "api/models/operator_message.h"

namespace selvik::api {

/// The message that is written on the venue's screens for the user.
class ISpecialServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "SpecialServiceApi";

    SELVIK_OPERATION(CreateSpecialMessage, "/v1/special/create_message", SelvikCreateSpecialMessageRequest,
                     SelvikCreateSpecialMessageResponse);
    SELVIK_OPERATION(GetSpecialMessage, "/v1/special/get_message", JsonValue, SelvikGetSpecialMessageResponse);
};

using SpecialServiceApi = Service<ISpecialServiceApi>;

}  // namespace selvik::api
