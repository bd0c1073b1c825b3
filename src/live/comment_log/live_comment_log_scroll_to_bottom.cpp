/*
 * Keeps a jump button in step with the scroll position of a comment log. Every scroll event of the
 * log's list recomputes whether the button shows, and a tap sends the log to its last row.
 */
#include "live/comment_log/live_comment_log_scroll_to_bottom.h"

namespace selvik {

void LiveCommentLogScrollToBottom::OnStart() {
    // Inside the log's own template the button finds the log above it.
    if (!logUi) logUi = Owner().GetComponentInParent<LiveCommentLogUI>();
    if (!logUi) return;
    if (button) button->Clicks().Subscribe([this] { logUi->ScrollToBottom(); }).AddTo(*this);
    if (auto* list = logUi->ListView()) list->Scrolls().Subscribe([this] { UpdateShown(); }).AddTo(*this);
    // Scroll events only report later movement, so the first state is set here.
    UpdateShown();
}

void LiveCommentLogScrollToBottom::UpdateShown() {
    const bool show = logUi && logUi->IsNeedScrolling() && !logUi->IsScrollBottom();
    prevEnable = show;
    if (canvasGroup) {
        canvasGroup->SetAlpha(show ? 1 : 0);
        canvasGroup->SetInteractable(show);
        canvasGroup->SetBlocksInput(show);
    }
    if (button) button->SetInteractable(show);
}

}  // namespace selvik
