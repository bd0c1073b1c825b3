/*
 * Downloads the start-up document and turns it into a `ServerStatusInfo`. `Fetch` waits for the
 * transfer and hands the body to `ReadDocument`, which picks out the needed members; `Map` later
 * joins them with the running app's version. A transfer error, a timeout and a body that is no
 * JSON object each end as a failed `Response`.
 */
#include "service/status/startup_parameters.h"

#include "platform/http/http.h"
#include "platform/tasks/waits.h"
#include "service/internal/json_members.h"
#include "service/web/web_constants.h"

namespace selvik {
namespace {

using Response = SelvikApiResponse<ParamRootResponse>;

constexpr double TIMEOUT_SECONDS = 10;
// 1 MiB.
constexpr std::size_t MAX_DOCUMENT_BYTES = 1 << 20;

Response Failure(std::string detail) { return {{SelvikException(std::move(detail))}}; }

// A body of `{"maintenance": {"message": "Back soon"}}` succeeds with that message and empty
// version fields, which `GetServerStatus` then reports as maintenance.
Response ReadDocument(std::string_view body) {
    const auto json = ParseJsonOrNull(body);
    if (!json.is_object()) return Failure("The start-up document is not a JSON object.");
    const auto versionOf = [&](const char* platform) {
        const auto& info = MemberOf(MemberOf(json, "version_check"), platform);
        return VersionInfoResponse{TextOf(info, "version"), TextOf(info, "download_url")};
    };
    Response response;
    // The braces fill `ParamRootResponse` in declaration order: maintenance, then Android before
    // iOS. Both versions have the same type, so swapping them would still compile.
    response.Succeed({{TextOf(MemberOf(json, "maintenance"), "message")}, {versionOf("android"), versionOf("ios")}});
    return response;
}

Task<Response> Fetch() {
    const HttpTransfer transfer({.url = WebConstants::API_PARAMS_URL(), .maxBodyBytes = MAX_DOCUMENT_BYTES});
    const double deadline = Clock::RealTime() + TIMEOUT_SECONDS;
    // The wait ends on either condition, so the transfer is asked again below. One that completes
    // right at the deadline still counts.
    co_await Until([&] { return transfer.IsDone() || Clock::RealTime() >= deadline; });
    if (!transfer.IsDone()) co_return Failure("The start-up document did not arrive in time.");
    const auto& reply = transfer.Reply();
    co_return reply.Failed() ? Failure(reply.ErrorText()) : ReadDocument(reply.body);
}

}  // namespace

Observable<Response> ParameterApiClient::Startup() { return Observable<Response>::FromRoutine(Fetch); }

ServerStatusInfo ParamRootResponseMapper::Map(const ParamRootResponse& document, std::string appVersion) {
    const auto& [android, ios] = document.versionCheck;
    return {.AppVersion = std::move(appVersion),
            .MaintenanceMessage = document.maintenance.message,
            .AndroidAppVersion = android.version,
            .AndroidAppDownloadUrl = android.downloadUrl,
            .IosAppVersion = ios.version,
            .IosAppDownloadUrl = ios.downloadUrl};
}

}  // namespace selvik
