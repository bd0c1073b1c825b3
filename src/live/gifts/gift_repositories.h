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
    : public UseCaseOver<ISaveGiftCoinPriceListUseCase, IGiftCoinPriceListRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Unit Execute(std::vector<int> prices) override {
        repository->SaveGiftCoinPriceList(std::move(prices));
        return {};
    }
};

class GetGiftCoinPriceListUseCase final
    : public UseCaseOver<IGetGiftCoinPriceListUseCase, IGiftCoinPriceListRepository> {
public:
    using UseCaseOver::UseCaseOver;
    std::optional<std::vector<int>> Execute(Unit) override { return repository->GetGiftCoinPriceList(); }
};

class SaveGiftRankingUseCase final : public UseCaseOver<ISaveGiftRankingUseCase, IGiftRankingRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Unit Execute(std::vector<GiftRankingUserInfo> ranking) override {
        repository->SaveGiftRanking(std::move(ranking));
        return {};
    }
};

class GetGiftRankingUseCase final : public UseCaseOver<IGetGiftRankingUseCase, IGiftRankingRepository> {
public:
    using UseCaseOver::UseCaseOver;
    std::optional<std::vector<GiftRankingUserInfo>> Execute(Unit) override { return repository->GetGiftRanking(); }
};

}  // namespace selvik
