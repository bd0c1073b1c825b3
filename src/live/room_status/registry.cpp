/*
 * Hands the five room-status component types to the component registry in two calls, the
 * controller with the video presenter and the information board with its countdown and flexible
 * message, so that scene templates can use them.
 */
#include "live/registry.h"

#include "live/room_status/information_in_live_controller.h"
#include "live/room_status/information_in_live_count_down.h"
#include "live/room_status/live_flexible_message_controller.h"
#include "live/room_status/promotional_video_presenter.h"
#include "live/room_status/room_status_controller.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterRoomStatus() {
    ComponentRegistry::Add<RoomStatusController, PromotionalVideoPresenter>();
    ComponentRegistry::Add<InformationInLiveController, InformationInLiveCountDown, LiveFlexibleMessageController>();
}

}  // namespace selvik
