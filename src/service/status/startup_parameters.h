#pragma once

#include "platform/streams/observable.h"
#include "service/gateway/api_response.h"
#include "service/status/server_status.h"

namespace selvik {

struct MaintenanceResponse {
    std::string message;
};

struct VersionInfoResponse {
    std::string version;
    std::string downloadUrl;
};

struct VersionCheckResponse {
    VersionInfoResponse android;
    VersionInfoResponse ios;
};

/// The start-up document. A member that it lacks is empty, and blocks nothing.
struct ParamRootResponse {
    MaintenanceResponse maintenance;
    VersionCheckResponse versionCheck;
};

namespace ParameterApiClient {

/// Fetches the document on the main thread, outside the REST service and its lock. A failure is in the result.
Observable<SelvikApiResponse<ParamRootResponse>> Startup();

}  // namespace ParameterApiClient

struct ParamRootResponseMapper {
    static ServerStatusInfo Map(const ParamRootResponse& document, std::string appVersion);
};

}  // namespace selvik
