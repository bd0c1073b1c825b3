/*
 * Implements two ways to run a `SelectedAction`: one button counts gaze time and fires as its
 * gauge becomes full, the other forwards clicks.
 */
#include "live/gaze/select_element.h"

#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void EyeSelectButtonWithGauge::OnStart() { ResetGaugeIfNotStaying(); }

void EyeSelectButtonWithGauge::Select() {
    if (auto* look = decideGauge.Get()) look->ShowInfo(true);
    selectingTime += Clock::Delta();
    // `progress` is still that of the last frame, so the action runs in the one frame in which the gauge fills.
    if (progress < 1 && selectingTime / duration >= 1) {
        if (auto* look = decideGauge.Get()) look->Pulse();
        if (SelectedAction) SelectedAction();
    }
    // Worked out anew after the action, so an action that calls ResetGauge leaves `selectingTime`
    // at 0 and this gives 0 too, ready to fill again.
    progress = selectingTime / duration;
    ShowProgress(progress);
}

void EyeSelectButtonWithGauge::Unselect() { ResetGaugeIfNotStaying(); }

void EyeSelectButtonWithGauge::ResetGauge() {
    if (auto* look = decideGauge.Get()) look->ShowInfo(false);
    selectingTime = 0;
    progress = 0;
    ShowProgress(0);
}

void EyeSelectButtonWithGauge::ResetGaugeIfNotStaying() {
    // With `isStay` set, a gauge at 0.8 still empties when the gaze leaves, while one at 1 stays
    // full.
    if (isStay && progress >= 1) return;
    ResetGauge();
}

void EyeSelectButtonWithGauge::ShowProgress(float value) {
    if (auto* look = decideGauge.Get()) look->ShowProgress(value);
}

void ButtonClickElement::OnStart() {
    if (auto* target = button.Get())
        target->Clicks()
            .Subscribe([this] {
                if (SelectedAction) SelectedAction();
            })
            .AddTo(*this);
}

}  // namespace selvik
