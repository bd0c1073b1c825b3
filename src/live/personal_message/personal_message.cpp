/*
 * Fetches the fan's message as an observable and maps each reply with a fresh mapper, which keeps
 * no state between replies.
 */
#include "live/personal_message/personal_message.h"

#include "service/clients/interaction_service_api_client.h"

namespace selvik {

Observable<SpecialMessage> SpecialServiceRepository::GetSpecialMessage() {
    return APICommon::CreateApiObservable(SpecialServiceApiClient::GetSpecialMessage)
        .Map([](const api::SelvikGetSpecialMessageResponse& reply) { return SpecialMessageMapper().Map(reply); });
}

}  // namespace selvik
