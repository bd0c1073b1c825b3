#pragma once

#include "api/client/service.h"
#include "api/models/mail_flows.h"

namespace selvik::api {

/// Changing the account's address, through a link in a mail.
class IEmailChangeServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "EmailChangeServiceApi";

    SELVIK_OPERATION(CreateEmailChange, "/v1/email_change/create", SelvikCreateEmailChangeRequest, JsonValue);
    SELVIK_OPERATION(VerifyEmailChange, "/v1/email_change/verify", SelvikVerifyEmailChangeRequest, JsonValue);
};

using EmailChangeServiceApi = Service<IEmailChangeServiceApi>;

}  // namespace selvik::api
