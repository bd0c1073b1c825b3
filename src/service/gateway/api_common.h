#pragma once

#include <cstdint>
#include <functional>

#include "platform/streams/observable.h"
#include "service/gateway/api_response.h"

/// The one road to the REST service. A call is a wrapper step (see wrapper_step.h) and its arguments:
///
///     APICommon::CreateApiObservable(EventServiceApiClient::GetEvent, eventId).Map(...)
///     const auto response = co_await APICommon::StartApi(EventServiceApiClient::GetEventStatus, eventId, scheduleId);
namespace selvik::APICommon {

/// Points the REST client at the service of `Settings`, with the stored access token. Once, before any call.
void Setup();

/// Ends the session, at logout and before a login: a refresh that is under way will be thrown away.
void ClearAccessToken();
/// For the steps that obtain a token.
void SetAccessToken(std::string accessToken);
/// Changes whenever a session ends. Any thread may ask.
std::uint64_t SessionNumber();

template <class T, class... Parameters>
using WrapperStep = Routine (*)(ResponseHolder<T>, Parameters...);

namespace detail {
Routine CallWithTokenUpkeep(std::function<Routine()> makeStep, std::shared_ptr<ApiOutcome> outcome);
/// Returns at once. A worker takes the lock, and holds it while the routine runs on the frame loop.
void RunLocked(std::function<Routine()> makeCall);

template <class T>
Routine Deliver(Task<SelvikApiResponse<T>> call, std::uint64_t session, Observer<T> observer) {
    // A payment that has waited for the lock must not be made in the name of the next user.
    if (session != SessionNumber()) co_return observer.Fail(SelvikException("The user signed out meanwhile."));
    const auto response = co_await call;
    if (!response.Success()) co_return observer.Fail(*response.Exception);
    observer.Emit(response.Content.value());
    observer.Complete();
}
}  // namespace detail

/// Runs a call beside any others. The token is refreshed shortly before it expires, and after a 401, which is then
/// repeated once. It never throws: the result has either its `Content` or its `Exception`.
template <class T, class... Parameters>
Task<SelvikApiResponse<T>> StartApi(WrapperStep<T, Parameters...> step, std::type_identity_t<Parameters>... arguments) {
    const auto response = std::make_shared<SelvikApiResponse<T>>();
    co_await detail::CallWithTokenUpkeep([=] { return step(response, arguments...); }, response);
    if (!response->Success()) response->Content.reset();
    co_return std::move(*response);
}

/// The same as a cold stream, whose calls run one at a time in no promised order. Any thread may subscribe; the reply
/// or the `SelvikException` arrives on the main thread. Unsubscribing stops the delivery, never the call. A call
/// that is still waiting for its turn when the session ends fails unsent.
template <class T, class... Parameters>
Observable<T> CreateApiObservable(WrapperStep<T, Parameters...> step, std::type_identity_t<Parameters>... arguments) {
    const auto start = [=](const Observer<T>& observer) {
        const auto session = SessionNumber();
        detail::RunLocked([=] { return detail::Deliver(StartApi(step, arguments...), session, observer); });
    };
    return Observable<T>::Create(start).ObserveOnMain();
}

}  // namespace selvik::APICommon
