/*
 * Registers the gift components and binds each gift interface to its implementation, which has to
 * happen before LiveGiftRanking::Init creates its use cases through the factory. In each factory
 * entry the implementation comes first, then the interface it is requested by, then the interface
 * it works on, if it has one. The use cases thus reach their repositories through interfaces
 * alone.
 */
#include "live/registry.h"

#include "live/gifts/gift_repositories.h"
#include "live/gifts/live_gift_popups.h"
#include "live/gifts/live_gift_ranking.h"
#include "live/gifts/send_gift_comment_use_case.h"
#include "platform/scene/template.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

void RegisterGifts() {
    ComponentRegistry::Add<LiveGiftPriceSelectPopup, LiveGiftPriceNode, LiveGiftCommentInputPopup>();
    ComponentRegistry::Add<LiveGiftRanking, LiveGiftRankingNode>();
    ImplementsFactory::Add<SendGiftCommentUseCase, ISendGiftCommentUseCase, ICommentRepository>();
    ImplementsFactory::Add<GiftCoinPriceListRepository, IGiftCoinPriceListRepository>();
    ImplementsFactory::Add<SaveGiftCoinPriceListUseCase, ISaveGiftCoinPriceListUseCase, IGiftCoinPriceListRepository>();
    ImplementsFactory::Add<GetGiftCoinPriceListUseCase, IGetGiftCoinPriceListUseCase, IGiftCoinPriceListRepository>();
    ImplementsFactory::Add<GiftRankingRepository, IGiftRankingRepository>();
    ImplementsFactory::Add<SaveGiftRankingUseCase, ISaveGiftRankingUseCase, IGiftRankingRepository>();
    ImplementsFactory::Add<GetGiftRankingUseCase, IGetGiftRankingUseCase, IGiftRankingRepository>();
}

}  // namespace selvik
