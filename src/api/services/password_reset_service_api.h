/*
 * Declares create, get and verify for a password reset, each under its own path. Of the three, get
 * alone names a typed response; create and verify answer with a plain JsonValue, so no model
 * describes their result.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/mail_flows.h"

namespace selvik::api {

/// Resetting a forgotten password, through a link in a mail.
class IPasswordResetServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "PasswordResetServiceApi";

    SELVIK_OPERATION(CreatePasswordReset, "/v1/password_reset/create", SelvikCreatePasswordResetRequest, JsonValue);
    SELVIK_OPERATION(GetPasswordReset, "/v1/password_reset/get", SelvikGetPasswordResetRequest,
                     SelvikGetPasswordResetResponse);
    SELVIK_OPERATION(VerifyPasswordReset, "/v1/password_reset/verify", SelvikVerifyPasswordResetRequest, JsonValue);
};

using PasswordResetServiceApi = Service<IPasswordResetServiceApi>;

}  // namespace selvik::api
