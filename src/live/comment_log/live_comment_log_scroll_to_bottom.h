#pragma once

#include "live/comment_log/live_comment_log_ui.h"
#include "platform/ui/group.h"
#include "platform/ui/widgets/button.h"

namespace selvik {

/// The button that jumps to the newest comment, shown while the log is long enough to scroll and is not at its bottom.
class LiveCommentLogScrollToBottom : public Component {
public:
    bool IsShown() const { return prevEnable; }

private:
    void OnStart() override;
    void UpdateShown();

    Ref<UiGroup> canvasGroup;
    Ref<Button> button;
    Ref<LiveCommentLogUI> logUi;
    bool prevEnable = true;

    SELVIK_FIELDS(LiveCommentLogScrollToBottom, Component, canvasGroup, button, logUi)
};

}  // namespace selvik
