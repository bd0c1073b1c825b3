#pragma once

#include "core/broker/broker_message.h"
#include "platform/render/screen.h"

namespace selvik::ScreenUtil {

struct OnChangeOrientationMessage : BrokerMessage<OnChangeOrientationMessage, ScreenOrientation> {
    selvik::ScreenOrientation ScreenOrientation() const { return param1; }
};

/// Turns the screen and then says so on the global broker, also when it was that way already.
inline void ChangeScreenOrientation(ScreenOrientation orientation) {
    Screen::SetOrientation(orientation);
    OnChangeOrientationMessage::Instance(orientation).PublishGlobal();
}

}  // namespace selvik::ScreenUtil
