/*
 * Declares create, get and verify for a registration under /v1/registrations, a plural path unlike
 * the singular ones of similar services. Create and verify answer with a plain JsonValue; get has
 * a typed response.
 */
#pragma once

#include "api/client/service.h"
#include "api/models/mail_flows.h"

namespace selvik::api {

/// Signing up, through a link in a mail.
class IRegistrationServiceApi : public IApiAccessor {
public:
    static constexpr const char* NAME = "RegistrationServiceApi";

    SELVIK_OPERATION(CreateRegistration, "/v1/registrations/create", SelvikCreateRegistrationRequest, JsonValue);
    SELVIK_OPERATION(GetRegistration, "/v1/registrations/get", SelvikGetRegistrationRequest,
                     SelvikGetRegistrationResponse);
    SELVIK_OPERATION(VerifyRegistration, "/v1/registrations/verify", SelvikVerifyRegistrationRequest, JsonValue);
};

using RegistrationServiceApi = Service<IRegistrationServiceApi>;

}  // namespace selvik::api
