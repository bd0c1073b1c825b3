#pragma once

#include "api/client/api_task.h"
#include "api/model/json_value.h"
#include "platform/tasks/waits.h"
#include "service/gateway/api_response.h"

namespace selvik::APICommon {

/// Whether a successful reply with no body at all is a failure, or reads as "{}". An untyped one always does.
enum class ReplyBody { Required, Optional };

namespace detail {
/// Also logs it.
SelvikException ToSelvikException(const std::exception_ptr& failure);
void SetServerClock(const api::TextMap& headers);
}  // namespace detail

/// Fills `response` from a task that has completed.
template <class T>
void ApiCommonPostProcess(SelvikApiResponse<T>& response, const api::ApiTask<api::ApiResponse<T>>& task,
                          ReplyBody body = ReplyBody::Required) {
    if (const auto failure = task.Error()) return response.Fail(detail::ToSelvikException(failure));
    auto reply = task.Get();
    detail::SetServerClock(reply.Headers);
    if (reply.Data) return response.Succeed(std::move(*reply.Data));

    if constexpr (std::is_same_v<T, api::JsonValue>) {
        response.Succeed(T::Read("{}").value());
    } else if (body == ReplyBody::Optional) {
        response.Succeed({});
    } else {
        response.Fail(SelvikException("The reply has no body."));
    }
}

/// Fills `response` from a task that has completed, with no content for a successful reply with no body at all.
template <class T>
void ApiCommonPostProcess(SelvikApiResponse<std::optional<T>>& response,
                          const api::ApiTask<api::ApiResponse<T>>& task) {
    if (const auto failure = task.Error()) return response.Fail(detail::ToSelvikException(failure));
    auto reply = task.Get();
    detail::SetServerClock(reply.Headers);
    response.Succeed(std::move(reply.Data));
}

/// The body of every wrapper step, which takes the holder first and is made anew for each attempt:
///
///     Routine GetEvent(ResponseHolder<SelvikGetEventsResponse> response, int eventId) {
///         return AwaitReply(response, EventServiceApi().GetEventAsyncWithHttpInfo(SelvikGetEventRequest{...}));
///     }
template <class T>
Routine AwaitReply(ResponseHolder<T> response, api::ApiTask<api::ApiResponse<T>> task,
                   ReplyBody body = ReplyBody::Required) {
    do {
        co_await NextFrame();
    } while (!task.IsCompleted());
    ApiCommonPostProcess(*response, task, body);
}

/// For a step whose reply may have no body, which is then no news.
template <class T>
Routine AwaitReply(ResponseHolder<std::optional<T>> response, api::ApiTask<api::ApiResponse<T>> task) {
    do {
        co_await NextFrame();
    } while (!task.IsCompleted());
    ApiCommonPostProcess(*response, task);
}

}  // namespace selvik::APICommon
