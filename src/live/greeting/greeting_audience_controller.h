#pragma once

#include "core/broker/broker_message.h"
#include "live/greeting/greeting_mode.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Runs a greeting event for the user in the room: reads the operator's room parameters into a snapshot on every
/// change and hands it to the current state of the greeting's state machine.
class GreetingAudienceController : public ZrkBehaviour {
public:
    /// The user's turn was made again after a reconnection.
    struct OnRemakeInMyOrder : BrokerMessage<OnRemakeInMyOrder> {};

    /// Once, right after the component was added to its new object "GreetingAudienceController".
    void Initialize(GreetingMode mode);
    /// The way out after a connection error: the headset scene in the headset view, else a popup that leads home.
    void ReturnToHomeForError();
};

}  // namespace selvik
