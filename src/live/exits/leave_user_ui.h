#pragma once

#include <functional>
#include <string>

#include "core/popups/base_popup.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"

namespace selvik {

/// The countdown after which the room's leave request takes the fan out: the live's title, a gauge that fills and a
/// hand that makes one full turn.
class LeaveUserUICommon final : public Component {
public:
    static constexpr float TIMER_SECONDS = 5;

    /// Starts the countdown, which nothing stops; `timerEndCallback` runs once at its end.
    void Initialize(const std::string& title, std::function<void()> timerEndCallback);

private:
    Routine CountDown(std::function<void()> timerEndCallback);
    void Show(float fill);

    Ref<Label> titleText;
    Ref<Image> timerGauge;
    Ref<Image> timerHandle;

    SELVIK_FIELDS(LeaveUserUICommon, Component, titleText, timerGauge, timerHandle)
};

/// The countdown as a popup, in the flat views.
class LeaveUserPopup final : public BasePopup {
public:
    void Initialize(const std::string& title, std::function<void()> timerEndCallback);

private:
    Ref<LeaveUserUICommon> uICommon;

    SELVIK_FIELDS(LeaveUserPopup, BasePopup, uICommon)
};

class LeaveUserPopupPresenter final : public BasePopupPresenter {
public:
    struct Param {
        std::string Title;
        std::function<void()> TimerEndCallback;
    };

    std::string TemplatePath() const override { return "Popup/LeaveUserPopup"; }
    Task<bool> Init(Ref<BasePopup> view, IParam param) override;
};

}  // namespace selvik
