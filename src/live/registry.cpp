#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/camera/mobile_camera_rig.h"
#include "live/camera/recenter_buttons.h"
#include "live/camera/swipe_camera.h"
#include "live/camera/view_mode_change.h"
#include "live/controls/in_game_menu_open.h"
#include "live/controls/in_game_ui_root.h"
#include "live/controls/ui_on_off_switcher.h"
#include "live/room/mobile_room_setupper.h"
#include "live/seats/position_changer.h"
#include "live/seats/trackers.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();

    // The in-game controls: the camera rig and its view modes, the interface's root and switches, the seats.
    ComponentRegistry::Add<MobileCameraRig, SwipeCamera, UIDragEventHandler, DelayedRecenter, RecenterUI,
                           ViewModeChange>();
    ComponentRegistry::Add<InGameUIRoot, UIOnOffSwitcher, ObservablePointerTrigger, InGameMenuOpen>();
    ComponentRegistry::Add<PositionChanger, VRFowardTracker, VRFowardLimitTracker, TrackingObject, TargetRotater>();
}

}  // namespace selvik
