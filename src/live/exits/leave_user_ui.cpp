/*
 * Fills a gauge and turns a hand once round, then calls the given callback. The popup classes only
 * pass the title and callback on to LeaveUserUICommon.
 */
#include "live/exits/leave_user_ui.h"

#include "platform/base/clock.h"
#include "platform/scene/transform.h"

namespace selvik {

void LeaveUserUICommon::Initialize(const std::string& title, std::function<void()> timerEndCallback) {
    titleText->SetText(title);
    Show(0);
    StartRoutine(CountDown(std::move(timerEndCallback)));
}

Routine LeaveUserUICommon::CountDown(std::function<void()> timerEndCallback) {
    for (float elapsed = 0;;) {
        // Tested before the time is advanced, so the full gauge is set one frame before the
        // callback runs.
        if (elapsed >= TIMER_SECONDS) {
            if (timerEndCallback) timerEndCallback();
            co_return;
        }
        elapsed += Clock::Delta();
        // With a five-second timer, 2.5 seconds give 0.5 and a half turn of 180 degrees; 5.02
        // would give 1.004 and is held at 1.
        Show(std::min(elapsed / TIMER_SECONDS, 1.0f));
        co_await NextFrame();
    }
}

void LeaveUserUICommon::Show(float fill) {
    timerGauge->SetFill(fill);
    // About the backward axis, so that the hand goes clockwise for the one who faces the panel.
    timerHandle->GetTransform().SetLocalRotation(AngleAxis(fill * 360, {0, 0, -1}));
}

void LeaveUserPopup::Initialize(const std::string& title, std::function<void()> timerEndCallback) {
    uICommon->Initialize(title, std::move(timerEndCallback));
}

Task<bool> LeaveUserPopupPresenter::Init(Ref<BasePopup> view, IParam param) {
    const auto& given = param.Get<Param>();
    view->As<LeaveUserPopup>().Initialize(given.Title, given.TimerEndCallback);
    co_return true;
}

}  // namespace selvik
