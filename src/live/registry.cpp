#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

// The audience's start-up, its special message, the in-game scene and the ways out.
#include "live/exits/exit_scenes.h"
#include "live/exits/go_to_home.h"
#include "live/exits/leave_user_ui.h"
#include "live/in_game/in_game_mobile_controller.h"
#include "live/roles/role_audience_initializer.h"
#include "live/special_message/message_texture_creator.h"
#include "live/special_message/special_message.h"
#include "realtime/roles/role_manager.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();

    ComponentRegistry::Add<MessageTextureCreator, InGameMobileController, GoToHome, LeaveUserUICommon, LeaveUserPopup,
                           InGameKicked2dSceneController, RemoveHMDSceneController>();
    ImplementsFactory::Add<SpecialServiceRepository, ISpecialServiceRepository>();
    ImplementsFactory::Add<FetchSpecialMessageUseCase, IFetchSpecialMessageUseCase, ISpecialServiceRepository>();
    // The layers may be registered more than once in a run; the role manager must see one initializer.
    static const bool audienceEntered = (RoleManager::AddInitializer<RoleAudienceInitializer>(), true);
    (void)audienceEntered;
}

}  // namespace selvik
