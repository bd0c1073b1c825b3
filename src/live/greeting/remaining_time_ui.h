#pragma once

#include "core/broker/broker_message.h"
#include "core/visit/vr_type.h"
#include "platform/scene/component.h"

namespace selvik {

/// The countdown gauge of a talk turn.
class RemainingTimeUI : public Component {
public:
    /// When the countdown reaches zero.
    struct TimeZeroEvent : BrokerMessage<TimeZeroEvent> {};

    /// Places the gauge for the view mode.
    void SettingUIParams(VRType vrType);
};

}  // namespace selvik
