#pragma once

#include "core/broker/broker_message.h"
#include "platform/room/zrk_behaviour.h"

namespace selvik {

/// Reads what the operators steer through the room's parameters: the information board, dark mode, background
/// music, the leave request and the lock of the interaction interface.
class RoomStatusController : public ZrkBehaviour {
public:
    /// While the room locks the interaction interface. Published on every check.
    struct OnReceiveDisableInteractionUi : BrokerMessage<OnReceiveDisableInteractionUi, bool> {
        bool DisableInteractionUi() const { return param1; }
    };

    /// A new scene object "RoomStatusController", initialised.
    static Ref<RoomStatusController> CreateAndInitialize();
    /// The room's "disable_user_ui"; false when missing.
    static bool IsDisableInteractionButton();
    /// Publishes `OnReceiveDisableInteractionUi` with that value.
    static void UpdateInteractionButtonState();
};

}  // namespace selvik
