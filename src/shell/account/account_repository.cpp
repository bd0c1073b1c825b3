/*
 * Turns each of the three mail applications into one service call. A public method hands a
 * file-local request function and the address to `CreateApiObservable`; that function fills the
 * request model, starts the asynchronous call and passes it to `AwaitReply` together with the
 * response holder. `AsUnit` then drops the JSON value of the reply, so a subscriber gets no data
 * from it.
 */
#include "shell/account/account_repository.h"

#include "api/services/email_change_service_api.h"
#include "api/services/password_reset_service_api.h"
#include "api/services/registration_service_api.h"
#include "service/gateway/api_common.h"
#include "service/gateway/wrapper_step.h"

namespace selvik {
namespace {

using APICommon::AwaitReply;
using Response = ResponseHolder<api::JsonValue>;

namespace RegistrationsServiceApiClient {
Routine Create(Response response, std::string address) {
    // Both fields take the same argument, so a comparison of two typed addresses has to happen
    // before this call.
    const api::SelvikCreateRegistrationRequest request{.Email = address, .EmailConfirmation = address};
    return AwaitReply(response, api::RegistrationServiceApi().CreateRegistrationAsyncWithHttpInfo(request));
}
}  // namespace RegistrationsServiceApiClient

namespace EmailChangeServiceApiClient {
Routine CreateEmailChange(Response response, std::string address) {
    const api::SelvikCreateEmailChangeRequest request{.Email = address};
    return AwaitReply(response, api::EmailChangeServiceApi().CreateEmailChangeAsyncWithHttpInfo(request));
}
}  // namespace EmailChangeServiceApiClient

namespace PasswordResetServiceApiClient {
Routine CreatePasswordReset(Response response, std::string address) {
    const api::SelvikCreatePasswordResetRequest request{.Email = address};
    return AwaitReply(response, api::PasswordResetServiceApi().CreatePasswordResetAsyncWithHttpInfo(request));
}
}  // namespace PasswordResetServiceApiClient

}  // namespace

// Without `AsUnit` the stream would carry the JSON value and not fit `Observable<>`, which the use
// cases over the interface name as their output.
Observable<> AccountRepository::ApplyToCreateAccount(std::string emailAddress) {
    return APICommon::CreateApiObservable(RegistrationsServiceApiClient::Create, emailAddress).AsUnit();
}

Observable<> AccountRepository::ApplyToChangeEmailAddress(std::string emailAddress) {
    return APICommon::CreateApiObservable(EmailChangeServiceApiClient::CreateEmailChange, emailAddress).AsUnit();
}

Observable<> AccountRepository::ApplyToPasswordReset(std::string emailAddress) {
    return APICommon::CreateApiObservable(PasswordResetServiceApiClient::CreatePasswordReset, emailAddress).AsUnit();
}

}  // namespace selvik
