/*
 * Gets the service's status from the start-up document, and the state of the terms from the user
 * service.
 */
#include "service/status/system_repository.h"

#include "core/app/application_util.h"
#include "service/clients/user_service_api_client.h"
#include "service/status/startup_parameters.h"

namespace selvik {

Observable<ServerStatusInfo> SystemRepository::GetServerStatus() {
    return ParameterApiClient::Startup().Map([](const SelvikApiResponse<ParamRootResponse>& response) {
        // `Startup` delivers a failure as a value. Throwing it inside `Map` makes it the stream's
        // error, and keeps `Content` from being read when there is none.
        if (!response.Success()) throw SelvikException(*response.Exception);
        return ParamRootResponseMapper::Map(*response.Content, ApplicationUtil::GetApplicationVersion());
    });
}

Observable<api::SelvikCheckAgreementResponse> AgreementCheckUseCase::Execute(Unit) {
    return APICommon::CreateApiObservable(UserServiceApiClient::CheckAgreement);
}

}  // namespace selvik
