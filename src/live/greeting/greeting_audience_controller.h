#pragma once

#include "core/broker/broker_message.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Runs a greeting event for the user in the room.
class GreetingAudienceController : public ZrkBehaviour {
public:
    /// The user's turn was made again after a reconnection.
    struct OnRemakeInMyOrder : BrokerMessage<OnRemakeInMyOrder> {};
};

}  // namespace selvik
