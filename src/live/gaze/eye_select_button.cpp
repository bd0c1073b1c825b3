/*
 * Adds up the frame times of an unbroken gaze and fires when they reach `duration`; looking away
 * empties the sum.
 */
#include "live/gaze/eye_select_button.h"

#include "platform/base/clock.h"
#include "platform/scene/scene_object.h"

namespace selvik {

void EyeSelectButton::OnStart() {
    if (auto* fill = image.Get()) fill->SetFill(0);
}

void EyeSelectButton::Select() {
    elapsedTime += Clock::Delta();
    const float progress = elapsedTime / duration;
    if (auto* fill = image.Get()) fill->SetFill(progress);
    if (progress < 1) return;
    // It fires again after every further `duration` of gaze.
    if (SelectedAction) SelectedAction();
    // Time beyond `duration` is dropped: at 1.02 of 1 second the next round still starts at 0.
    elapsedTime = 0;
    if (auto* fill = image.Get()) fill->SetFill(0);
}

void EyeSelectButton::Unselect() {
    elapsedTime = 0;
    if (auto* fill = image.Get()) fill->SetFill(0);
}

}  // namespace selvik
