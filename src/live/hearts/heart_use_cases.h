/*
 * Gives each heart operation an interface, typed by its input and output, and a final class that
 * forwards Execute to one repository method. The presenters depend on the interfaces alone, so a
 * repository can be replaced without touching them. The method is bound as a template argument, so
 * a changed repository signature has to be matched here.
 */
#pragma once

#include <utility>

#include "live/hearts/heart_repositories.h"

namespace selvik {

/// The event's id and the taps to send.
using HeartTaps = std::pair<int, int>;

class IGetHeartTapCountUseCase : public IUseCase<Unit, int> {};
class IIncrementHeartTapCountUseCase : public IUseCase<Unit, Unit> {};
// Its result is the stream of the call, so success or failure arrives through a subscription and
// not from Execute itself.
class ISendHeartTapCountUseCase : public IUseCase<HeartTaps, Observable<>> {};
class ISubtractSentTapCountUseCase : public IUseCase<int, Unit> {};
class IIsTappedHeartButtonUseCase : public IUseCase<Unit, bool> {};

// The method pointer names the interface's virtual method, so the call reaches whichever
// repository was passed in. The inherited constructors are what take that repository.
class GetHeartTapCountUseCase final
    : public RepositoryCall<IGetHeartTapCountUseCase, ISendHeartRepository, &ISendHeartRepository::GetHeartTapCount> {
    using RepositoryCall::RepositoryCall;
};

class IncrementHeartTapCountUseCase final : public RepositoryCall<IIncrementHeartTapCountUseCase, ISendHeartRepository,
                                                                  &ISendHeartRepository::IncrementHeartTapCount> {
    using RepositoryCall::RepositoryCall;
};

// The pair supplies both arguments in order, the event's id first and the taps second; swapping
// them would still compile, as both are int.
class SendHeartTapCountUseCase final
    : public RepositoryCall<ISendHeartTapCountUseCase, ISendHeartRepository, &ISendHeartRepository::SendHeartCount> {
    using RepositoryCall::RepositoryCall;
};

class SubtractSentTapCountUseCase final : public RepositoryCall<ISubtractSentTapCountUseCase, ISendHeartRepository,
                                                                &ISendHeartRepository::SubtractSentHeartCount> {
    using RepositoryCall::RepositoryCall;
};

class IsTappedHeartButtonUseCase final : public RepositoryCall<IIsTappedHeartButtonUseCase, ISendHeartRepository,
                                                               &ISendHeartRepository::IsTappedHeartButton> {
    using RepositoryCall::RepositoryCall;
};

class GetTotalHeartCountUseCase final : public RepositoryCall<IGetTotalHeartCountUseCase, ITotalHeartRepository,
                                                              &ITotalHeartRepository::GetTotalHeartCount> {
    using RepositoryCall::RepositoryCall;
};

class SaveTotalHeartCountUseCase final : public RepositoryCall<ISaveTotalHeartCountUseCase, ITotalHeartRepository,
                                                               &ITotalHeartRepository::SaveTotalHeartCount> {
    using RepositoryCall::RepositoryCall;
};

}  // namespace selvik
