#pragma once

#include "api/client/service.h"
#include "api/models/document.h"

namespace selvik::api {

/// Echoes a message.
class IDebugServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "DebugServiceApi";

    SELVIK_OPERATION(Echo, "/v1/debug/echo", SelvikStringMessage, SelvikStringMessage);
    SELVIK_OPERATION(EchoWithAuth, "/v1/debug/echo_with_auth", SelvikStringMessage, SelvikStringMessage);
};

using DebugServiceApi = Service<IDebugServiceApi>;

}  // namespace selvik::api
