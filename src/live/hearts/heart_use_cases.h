#pragma once

#include <utility>

#include "live/hearts/heart_repositories.h"

namespace selvik {

/// The event's id and the taps to send.
using HeartTaps = std::pair<int, int>;

class IGetHeartTapCountUseCase : public IUseCase<Unit, int> {};
class IIncrementHeartTapCountUseCase : public IUseCase<Unit, Unit> {};
class ISendHeartTapCountUseCase : public IUseCase<HeartTaps, Observable<>> {};
class ISubtractSentTapCountUseCase : public IUseCase<int, Unit> {};
class IIsTappedHeartButtonUseCase : public IUseCase<Unit, bool> {};

class GetHeartTapCountUseCase final : public UseCaseOver<IGetHeartTapCountUseCase, ISendHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    int Execute(Unit) override { return repository->GetHeartTapCount(); }
};

class IncrementHeartTapCountUseCase final : public UseCaseOver<IIncrementHeartTapCountUseCase, ISendHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Unit Execute(Unit) override {
        repository->IncrementHeartTapCount();
        return {};
    }
};

class SendHeartTapCountUseCase final : public UseCaseOver<ISendHeartTapCountUseCase, ISendHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Observable<> Execute(HeartTaps input) override { return repository->SendHeartCount(input.first, input.second); }
};

class SubtractSentTapCountUseCase final : public UseCaseOver<ISubtractSentTapCountUseCase, ISendHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Unit Execute(int sentTapCount) override {
        repository->SubtractSentHeartCount(sentTapCount);
        return {};
    }
};

class IsTappedHeartButtonUseCase final : public UseCaseOver<IIsTappedHeartButtonUseCase, ISendHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    bool Execute(Unit) override { return repository->IsTappedHeartButton(); }
};

class GetTotalHeartCountUseCase final : public UseCaseOver<IGetTotalHeartCountUseCase, ITotalHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    int Execute(Unit) override { return repository->GetTotalHeartCount(); }
};

class SaveTotalHeartCountUseCase final : public UseCaseOver<ISaveTotalHeartCountUseCase, ITotalHeartRepository> {
public:
    using UseCaseOver::UseCaseOver;
    Unit Execute(int total) override {
        repository->SaveTotalHeartCount(total);
        return {};
    }
};

}  // namespace selvik
