/*
 * Loops a fade-in, a hold and a fade-out from enabling to disabling; with the default times one
 * pulse takes 1.25 s.
 */
#include "realtime/diagnostics/network_quality_notification.h"

#include "platform/tween/tweens.h"

namespace selvik {

void NetworkQualityNotification::OnEnable() {
    if (!canvasGroup) return;
    canvasGroup->SetAlpha(0);
    sequence = Sequence(*this)
                   .Append(Tweens::Alpha(*canvasGroup, 1, fadeIn))
                   .Hold(keep)
                   .Append(Tweens::Alpha(*canvasGroup, 0, fadeOut))
                   .Loop();
}

void NetworkQualityNotification::OnDisable() {
    // The loop has no end of its own, and enabling again starts a new one on the same alpha.
    if (sequence) sequence->Kill();
    sequence.reset();
}

}  // namespace selvik
