/*
 * Adds the comment log, its three row kinds, the jump button and the toaster to the component
 * registry in a single call, `RegisterCommentLog`.
 */
#include "live/registry.h"

#include "live/comment_log/live_comment_log_nodes.h"
#include "live/comment_log/live_comment_log_scroll_to_bottom.h"
#include "live/comment_log/live_comment_log_ui.h"
#include "live/comment_log/live_toaster.h"
#include "platform/scene/template.h"

namespace selvik {

void RegisterCommentLog() {
    ComponentRegistry::Add<LiveCommentLogUI, LiveCommentLogNodeComment, LiveCommentLogNodeGift, LiveCommentLogNodeStamp,
                           LiveCommentLogScrollToBottom, LiveToaster>();
}

}  // namespace selvik
