#pragma once

#include <string>

#include "core/broker/broker_message.h"
#include "platform/scene/component.h"

namespace selvik {

/// The in-game interface's passing message line.
class LiveToaster : public Component {
public:
    enum class DisplayPosition { MiddleCenter, TopCenter };

    /// Shows a toast: the text and where.
    struct RegisterToasterMessage : BrokerMessage<RegisterToasterMessage, std::string, DisplayPosition> {};
};

}  // namespace selvik
