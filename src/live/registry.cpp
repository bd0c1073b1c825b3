#include "live/registry.h"

#include "live/audience/audience_data_downloader.h"
#include "live/audience/audience_root.h"
#include "live/audience/get_audiences_use_case.h"
#include "live/avatars/avatar_pool_mobile.h"
#include "live/comment_log/live_comment_log_nodes.h"
#include "live/comment_log/live_comment_log_scroll_to_bottom.h"
#include "live/comment_log/live_comment_log_ui.h"
#include "live/comment_log/live_toaster.h"
#include "live/hearts/heart_ui.h"
#include "live/hearts/heart_use_cases.h"
#include "live/hearts/total_heart_ui.h"
#include "live/room/mobile_room_setupper.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterLive() {
    ComponentRegistry::Add<MobileRoomSetupper, AvatarPoolMobile, AvatarInitializerMobile>();
    ComponentRegistry::Add<AudienceDataDownloader, AudienceRoot>();
    ImplementsFactory::Add<GetAudiencesUseCase, IGetAudiencesUseCase, ILiveEventRepository>();

    // The comment log and the toaster.
    ComponentRegistry::Add<LiveCommentLogUI, LiveCommentLogNodeComment, LiveCommentLogNodeGift, LiveCommentLogNodeStamp,
                           LiveCommentLogScrollToBottom, LiveToaster>();

    // Hearts.
    ComponentRegistry::Add<HeartUI, TotalHeartUI, FloatingHeartEffect>();
    ImplementsFactory::Add<SendHeartRepository, ISendHeartRepository>();
    ImplementsFactory::Add<TotalHeartRepository, ITotalHeartRepository>();
    ImplementsFactory::Add<GetHeartTapCountUseCase, IGetHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<IncrementHeartTapCountUseCase, IIncrementHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<SendHeartTapCountUseCase, ISendHeartTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<SubtractSentTapCountUseCase, ISubtractSentTapCountUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<IsTappedHeartButtonUseCase, IIsTappedHeartButtonUseCase, ISendHeartRepository>();
    ImplementsFactory::Add<GetTotalHeartCountUseCase, IGetTotalHeartCountUseCase, ITotalHeartRepository>();
    ImplementsFactory::Add<SaveTotalHeartCountUseCase, ISaveTotalHeartCountUseCase, ITotalHeartRepository>();
}

}  // namespace selvik
