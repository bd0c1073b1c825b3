#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/streams/unit.h"
#include "service/events/live_event_repository.h"
#include "service/wiring/use_case.h"

namespace selvik {

/// The gift prices of the running event, in coins, in the order of the buttons.
class IGiftCoinPriceListRepository {
public:
    virtual ~IGiftCoinPriceListRepository() = default;

    virtual void SaveGiftCoinPriceList(std::vector<int> prices) = 0;
    /// None before the first save.
    virtual std::optional<std::vector<int>> GetGiftCoinPriceList() = 0;
};

/// The gift ranking last shown or received, rank 1 first.
class IGiftRankingRepository {
public:
    virtual ~IGiftRankingRepository() = default;

    virtual void SaveGiftRanking(std::vector<GiftRankingUserInfo> ranking) = 0;
    virtual std::optional<std::vector<GiftRankingUserInfo>> GetGiftRanking() = 0;
};

class ISaveGiftCoinPriceListUseCase : public IUseCase<std::vector<int>, Unit> {};
class IGetGiftCoinPriceListUseCase : public IUseCase<Unit, std::optional<std::vector<int>>> {};
class ISaveGiftRankingUseCase : public IUseCase<std::vector<GiftRankingUserInfo>, Unit> {};
class IGetGiftRankingUseCase : public IUseCase<Unit, std::optional<std::vector<GiftRankingUserInfo>>> {};

// Both stores are one for the process: every instance reads and replaces the same list, which the next visit
// overwrites when it enters.

class GiftCoinPriceListRepository final : public IGiftCoinPriceListRepository {
public:
    void SaveGiftCoinPriceList(std::vector<int> prices) override;
    std::optional<std::vector<int>> GetGiftCoinPriceList() override;
};

class GiftRankingRepository final : public IGiftRankingRepository {
public:
    void SaveGiftRanking(std::vector<GiftRankingUserInfo> ranking) override;
    std::optional<std::vector<GiftRankingUserInfo>> GetGiftRanking() override;
};

class SaveGiftCoinPriceListUseCase final
    : public RepositoryCall<ISaveGiftCoinPriceListUseCase, IGiftCoinPriceListRepository,
                            &IGiftCoinPriceListRepository::SaveGiftCoinPriceList> {
    using RepositoryCall::RepositoryCall;
};

class GetGiftCoinPriceListUseCase final
    : public RepositoryCall<IGetGiftCoinPriceListUseCase, IGiftCoinPriceListRepository,
                            &IGiftCoinPriceListRepository::GetGiftCoinPriceList> {
    using RepositoryCall::RepositoryCall;
};

class SaveGiftRankingUseCase final
    : public RepositoryCall<ISaveGiftRankingUseCase, IGiftRankingRepository, &IGiftRankingRepository::SaveGiftRanking> {
    using RepositoryCall::RepositoryCall;
};

class GetGiftRankingUseCase final
    : public RepositoryCall<IGetGiftRankingUseCase, IGiftRankingRepository, &IGiftRankingRepository::GetGiftRanking> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
