#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();
}

}  // namespace selvik
