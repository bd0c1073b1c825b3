/*
 * Turns button taps into a local count and sends that count in batches. A tap touches only the
 * scene's cache and the view; a timer later reads the cache, sends what it finds and subtracts it
 * once the service has accepted it. The subscriptions are tied to the view, which also owns this
 * presenter.
 */
#include "live/hearts/send_heart_presenter.h"

#include "core/log/live_debug.h"
#include "core/visit/in_game_option.h"
#include "live/hearts/heart_ui.h"
#include "platform/streams/timers.h"
#include "service/wiring/implements_factory.h"

namespace selvik {

SendHeartPresenter::SendHeartPresenter(HeartUI& heartUi)
    : heartUi(heartUi),
      sendHeartTapCountUseCase(ImplementsFactory::Create<ISendHeartTapCountUseCase>()),
      incrementHeartTapCountUseCase(ImplementsFactory::Create<IIncrementHeartTapCountUseCase>()),
      isTappedHeartButtonUseCase(ImplementsFactory::Create<IIsTappedHeartButtonUseCase>()),
      getHeartTapCountUseCase(ImplementsFactory::Create<IGetHeartTapCountUseCase>()),
      subtractSentTapCountUseCase(ImplementsFactory::Create<ISubtractSentTapCountUseCase>()),
      getTotalHeartCountUseCase(ImplementsFactory::Create<IGetTotalHeartCountUseCase>()) {}

void SendHeartPresenter::Initialize(Observable<> taps) {
    taps.Subscribe([this] { OnTap(); }).AddTo(heartUi);
    Interval(TIME_SEND_HEART_POLLING)
        .Subscribe([this] {
            // An interval without unsent taps makes no call.
            if (isTappedHeartButtonUseCase->Execute({})) sendHeartTapCount();
        })
        .AddTo(heartUi);
}

void SendHeartPresenter::OnTap() {
    incrementHeartTapCountUseCase->Execute({});
    heartUi.UpdateTotalHeartPlus1();
    heartUi.CreateSendHeartAnimation();
}

void SendHeartPresenter::sendHeartTapCount() {
    // A call slower than the interval makes this tick pass; sending now would count the same taps
    // twice, as they are subtracted only on success.
    if (!canSend) return;
    const int sentCount = getHeartTapCountUseCase->Execute({});
    // Set before the subscription, as a reply that came at once would otherwise have its reset
    // overwritten and block later sends.
    canSend = false;
    const auto* option = InGameOptionObject::Option();
    const int eventId = option ? option->EventID : 0;
    // Taps made while the call runs stay counted, and so do those of a call that failed: they go with the next one.
    sendHeartTapCountUseCase->Execute({eventId, sentCount})
        .Subscribe(
            [this, sentCount] {
                // The captured count is used, not the current one: 7 sent and 3 tapped meanwhile
                // leave 10 - 7 = 3.
                subtractSentTapCountUseCase->Execute(sentCount);
                canSend = true;
            },
            [this](const std::exception_ptr&) {
                LiveDebug::LogError("Heart", "sendHeartTapCount Error");
                // Nothing is subtracted here; reopening the gate lets the next tick try again.
                canSend = true;
            })
        .AddTo(heartUi);
}

}  // namespace selvik
