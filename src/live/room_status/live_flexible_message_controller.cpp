/*
 * Copies the room's message parameter into the label, once on enabling and then on a timer that
 * ends on disabling.
 */
#include "live/room_status/live_flexible_message_controller.h"

#include "platform/room/zrk_network.h"
#include "platform/streams/timers.h"
#include "realtime/protocol/network_constants.h"
#include "realtime/protocol/room_data_extension.h"

namespace selvik {

void LiveFlexibleMessageController::OnEnable() {
    Refresh();
    // The call above fills the label without waiting for the timer; the subscription is kept so
    // that disabling can end it.
    disposable = Interval(REFRESH_INTERVAL).Subscribe([this] { Refresh(); }).AddTo(*this);
}

void LiveFlexibleMessageController::OnDisable() { disposable.Dispose(); }

void LiveFlexibleMessageController::Refresh() {
    // The operator's own words, shown as they stand.
    if (messageText)
        messageText->SetText(RoomDataExtension::GetCustomParameterValue<std::string>(
            ZrkNetworkCore::Room(), NetworkConstants::CUSTOM_KEY_INFORMATION_FLEXIBLE_MESSAGE));
}

}  // namespace selvik
