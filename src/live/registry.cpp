#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/greeting/greeting_dummy_audience_controller.h"
#include "live/greeting/greeting_info_board.h"
#include "live/greeting/remaining_time_ui.h"
#include "live/room/mobile_room_setupper.h"
#include "live/room_status/information_in_live_controller.h"
#include "live/room_status/information_in_live_count_down.h"
#include "live/room_status/live_flexible_message_controller.h"
#include "live/room_status/promotional_video_presenter.h"
#include "live/room_status/room_status_controller.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();

    // What the operators steer through the room, and the greeting's overlays.
    ComponentRegistry::Add<RoomStatusController, PromotionalVideoPresenter>();
    ComponentRegistry::Add<InformationInLiveController, InformationInLiveCountDown, LiveFlexibleMessageController>();
    ComponentRegistry::Add<RemainingTimeUI, GreetingInfoBoard, GreetingDummyAudienceController>();
}

}  // namespace selvik
