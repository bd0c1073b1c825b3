// The input is a reply body. It is read into models that between them have every kind of member.

#include <cstdint>
#include <cstdlib>

#include "api/client/api_exception.h"
#include "api/client/body.h"
#include "api/models/error_reply.h"
#include "api/models/event_status.h"
#include "api/models/interaction.h"
#include "api/models/latest_info.h"
#include "api/models/ticket.h"

using namespace selvik::api;

namespace {

/// Whatever can be read can be written, and reads back the same.
template <class T>
void Check(std::string_view body) {
    std::optional<T> reply;
    try {
        reply = Decode<T>(body);
    } catch (const ApiException& error) {
        if (error.ErrorCode != 500) std::abort();
    }
    if (!reply) return;
    const std::string written = reply->ToJson();
    if (Decode<T>(written).value().ToJson() != written) std::abort();
    if constexpr (IsModel<T>) {
        if (T(*reply) != *reply || T(*reply).GetHashCode() != reply->GetHashCode()) std::abort();
        reply->ToString();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    Check<SelvikEventStatus>(body);
    Check<SelvikLatestInfo>(body);
    Check<SelvikEnterEventResponse>(body);
    Check<SelvikCreateHeartResponse>(body);
    Check<SelvikErrorResponse>(body);
    Check<JsonValue>(body);
    return 0;
}
