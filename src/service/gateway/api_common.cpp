#include "service/gateway/api_common.h"

#include <atomic>
#include <mutex>

#include "api/client/configuration.h"
#include "core/app/application_util.h"
#include "core/singletons/singleton_component.h"
#include "platform/base/immortal.h"
#include "platform/base/log.h"
#include "platform/tasks/workers.h"
#include "service/clients/user_service_api_client.h"
#include "service/session/user_session_cache.h"
#include "service/web/web_constants.h"

namespace selvik::APICommon {
namespace {

constexpr int TIMEOUT_MILLISECONDS = 10000;

/// Hosts the attempts, so that one runs to its end whatever becomes of its caller.
class ApiStepRunner final : public SingletonComponent<ApiStepRunner> {};

struct Gateway {
    std::mutex apiLock;
    std::atomic<std::uint64_t> sessionNumber = 0;
};

Routine Attempt(std::function<Routine()> makeStep, std::shared_ptr<ApiOutcome> outcome) {
    try {
        co_await makeStep();
    } catch (const std::exception& error) {
        outcome->Exception = SelvikException(error.what());
    }
}

Routine refreshAccessToken(std::string refreshToken, ResponseHolder<api::SelvikToken> response) {
    SetAccessToken("");
    co_await UserServiceApiClient::RefreshAccessToken(response, refreshToken);
    // A set that was stored meanwhile is newer: after a password change it is the only good one.
    if (!response->Success() || UserSessionCache::GetRefreshToken() != refreshToken) co_return;
    const auto& token = *response->Content;
    UserSessionCache::SaveSelvikToken(token.AccessToken.value(), token.RefreshToken.value_or(refreshToken),
                                      token.ValidDuration.value_or(""));
}

/// A failure becomes the call's own.
Task<bool> Refresh(std::shared_ptr<ApiOutcome> call) {
    const auto response = std::make_shared<SelvikApiResponse<api::SelvikToken>>();
    const auto makeStep = [response] { return refreshAccessToken(UserSessionCache::GetRefreshToken(), response); };
    co_await ApiStepRunner::Instance().StartRoutine(Attempt(makeStep, response));
    if (response->Success()) co_return true;
    call->Exception = response->Exception;
    call->Exception->IsFromTokenRefresh = true;
    co_return false;
}

}  // namespace

void Setup() {
    const auto configuration = api::Configuration::Default();
    configuration->SetTimeout(TIMEOUT_MILLISECONDS);
    configuration->SetUserAgent(ProductDefines::GetProductCatalogName() + "/" +
                                ApplicationUtil::GetApplicationVersion());
    configuration->AddDefaultHeader("selvik-user-api-version", api::Configuration::Version);
    configuration->SetBasePath(WebConstants::API_BASE_URL());
    // A stored token that no header can carry must not keep the app from starting; the first 401 replaces it.
    if (const auto token = UserSessionCache::GetAccessToken(); !token.empty())
        Guarded("Stored access token", [&] { SetAccessToken(token); });
}

void ClearAccessToken() {
    ++Immortal<Gateway>().sessionNumber;
    SetAccessToken("");
}

void SetAccessToken(std::string accessToken) {
    api::Configuration::Default()->AddApiKey("Authorization", std::move(accessToken));
}

std::uint64_t SessionNumber() { return Immortal<Gateway>().sessionNumber; }

Routine detail::CallWithTokenUpkeep(std::function<Routine()> makeStep, std::shared_ptr<ApiOutcome> outcome) {
    const auto session = SessionNumber();
    if (UserSessionCache::GetSelvikToken().ShouldAccessTokenRefresh() && !co_await Refresh(outcome)) co_return;

    co_await ApiStepRunner::Instance().StartRoutine(Attempt(makeStep, outcome));
    if (outcome->Success() || outcome->Exception->SelvikApiStatus != SelvikApiStatus::AuthError) co_return;

    // One user's call is never repeated in the name of the next.
    if (session != SessionNumber() || UserSessionCache::GetRefreshToken().empty()) co_return;
    if (co_await Refresh(outcome)) co_await ApiStepRunner::Instance().StartRoutine(Attempt(makeStep, outcome));
}

void detail::RunLocked(std::function<Routine()> makeCall) {
    Workers::Run([makeCall = std::move(makeCall)] {
        const std::scoped_lock lock(Immortal<Gateway>().apiLock);
        try {
            Observable<>::FromRoutine(makeCall).Wait();
        } catch (const CancelledError&) {
            // The app is quitting, and nobody is left to tell.
        }
    });
}

}  // namespace selvik::APICommon
