/*
 * Plays one message at a time on a canvas that is enabled only when there is something to show.
 * Requests come as a global message or by a direct `Play`, which sets text and place and then runs
 * fade in, hold and fade out. The end of that sequence switches the canvas and the playing flag
 * off again.
 */
#include "live/comment_log/live_toaster.h"

#include <stdexcept>

#include "platform/tween/tweens.h"

namespace selvik {

void LiveToaster::OnCreate() {
    if (canvasGroup) canvasGroup->SetAlpha(0);
    if (canvas) canvas->SetEnabled(false);
    RegisterToasterMessage::ReceiveGlobal([this](const RegisterToasterMessage& received) {
        // The message carries no duration, so these toasts take the default.
        Play({received.param1, DEFAULT_DURATION, received.param2});
    }).AddTo(*this);
}

void LiveToaster::Play(const ToastMessage& toast) {
    if (message) message->SetText(toast.Message);
    if (canvas) canvas->SetEnabled(true);
    isPlaying.Set(true);
    if (rectTransform) {
        switch (toast.DisplayPosition) {
            case DisplayPosition::TopCenter:
                rectTransform->SetAnchor(Anchor::Top);
                rectTransform->SetOffset({0, -TOP_CENTER_OFFSET});
                break;
            case DisplayPosition::MiddleCenter:
                rectTransform->SetAnchor(Anchor::Center);
                rectTransform->SetOffset({0, 0});
                break;
            default:
                throw std::out_of_range("LiveToaster: unknown display position");
        }
    }
    if (!canvasGroup) return;
    // The earlier toast's end must not hide this one.
    sequence.Kill();
    // A duration of 0 becomes 4 seconds; with both fades of 0.5 the toast takes 5 seconds in all.
    const float duration = toast.Duration > 0 ? toast.Duration : DEFAULT_DURATION;
    sequence = Sequence(*this)
                   .Append(Tweens::Alpha(*canvasGroup, 1, FADE_SECONDS))
                   .Hold(duration)
                   .Append(Tweens::Alpha(*canvasGroup, 0, FADE_SECONDS))
                   .OnComplete([this] {
                       if (canvas) canvas->SetEnabled(false);
                       isPlaying.Set(false);
                   });
}

}  // namespace selvik
