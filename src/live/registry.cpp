#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/gaze/eye_raycaster.h"
#include "live/gaze/eye_select_button.h"
#include "live/gaze/vr_ui_gazing_activator.h"
#include "live/penlight/my_penlight.h"
#include "live/room/mobile_room_setupper.h"
#include "live/vr_ui/interface_effects.h"
#include "live/vr_ui/vr_in_game_ui.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();

    // Gaze selection, the headset view's panel with the interface effects, and the penlight.
    ComponentRegistry::Add<EyeRaycaster, EyeSelectButtonWithGauge, DecideUIWithGauge, EyeSelectButton,
                           ButtonClickElement, VRUIGazingActivator>();
    ComponentRegistry::Add<VRInGameUI, VrUiButtonPositionSetter, LiveTotalHeartVR, LiveButtonClickAnimation,
                           SpriteAnimation, DelayAnimationStarter>();
    ComponentRegistry::Add<MyPenlight, PenlightControl, PenlightControl2D, PenlightChangeElement,
                           PenlightChangeButton>();
}

}  // namespace selvik
