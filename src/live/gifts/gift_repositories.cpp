/*
 * Keeps the price list and the ranking in one pair of optionals for the process, which the
 * repository objects only read and replace. A saved empty list reads back as an empty list, not as
 * none.
 */
#include "live/gifts/gift_repositories.h"

#include "platform/base/immortal.h"

namespace selvik {
namespace {

struct GiftStores {
    std::optional<std::vector<int>> prices;
    std::optional<std::vector<GiftRankingUserInfo>> ranking;
};

GiftStores& Stores() { return Immortal<GiftStores>(); }

}  // namespace

void GiftCoinPriceListRepository::SaveGiftCoinPriceList(std::vector<int> prices) {
    Stores().prices = std::move(prices);
}

std::optional<std::vector<int>> GiftCoinPriceListRepository::GetGiftCoinPriceList() { return Stores().prices; }

void GiftRankingRepository::SaveGiftRanking(std::vector<GiftRankingUserInfo> ranking) {
    Stores().ranking = std::move(ranking);
}

std::optional<std::vector<GiftRankingUserInfo>> GiftRankingRepository::GetGiftRanking() { return Stores().ranking; }

}  // namespace selvik
