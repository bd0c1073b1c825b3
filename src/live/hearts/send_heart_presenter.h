#pragma once

#include <memory>

#include "live/hearts/heart_use_cases.h"

namespace selvik {

class HeartUI;

/// Counts the taps of the heart button and sends them in one call every `TIME_SEND_HEART_POLLING` seconds, one call
/// at a time.
class SendHeartPresenter {
public:
    static constexpr double TIME_SEND_HEART_POLLING = 5;

    explicit SendHeartPresenter(HeartUI& heartUi);

    /// Both the taps and the timer end with the view.
    void Initialize(Observable<> taps);

    /// No call is waiting for its reply.
    bool CanSend() const { return canSend; }

private:
    void OnTap();
    void sendHeartTapCount();

    HeartUI& heartUi;
    std::shared_ptr<ISendHeartTapCountUseCase> sendHeartTapCountUseCase;
    std::shared_ptr<IIncrementHeartTapCountUseCase> incrementHeartTapCountUseCase;
    std::shared_ptr<IIsTappedHeartButtonUseCase> isTappedHeartButtonUseCase;
    std::shared_ptr<IGetHeartTapCountUseCase> getHeartTapCountUseCase;
    std::shared_ptr<ISubtractSentTapCountUseCase> subtractSentTapCountUseCase;
    std::shared_ptr<IGetTotalHeartCountUseCase> getTotalHeartCountUseCase;
    bool canSend = true;
};

}  // namespace selvik
