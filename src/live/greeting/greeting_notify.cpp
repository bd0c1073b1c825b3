/*
 * Sends the chime to the shared sound manager, then asks the current device to vibrate.
 */
#include "live/greeting/greeting_notify.h"

#include "core/sound/sound_manager.h"
#include "platform/device/device.h"

namespace selvik {

void GreetingNotify::SoundAndVibration() {
    SoundManager::Instance().PlaySE(SOUND_NAME);
    Device::Current().Vibrate();
}

}  // namespace selvik
